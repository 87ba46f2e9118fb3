/*
 * Checks that ResourceStore shares loaded pictures only while someone holds them. Tests write a
 * small picture and its side file into a temporary folder, load them by path without extension,
 * and compare the shared pointers returned. Weak pointers reveal whether the store itself keeps
 * anything alive.
 */
#include "engine/content/ResourceStore.h"
#include "engine/platform/Png.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::ResourceStore;

class ResourceStoreTest : public ::testing::Test {
protected:
    // Must be declared before store, which is built from its path; being destroyed in reverse
    // order, the store goes before the folder.
    test::TempFolder folder;
    ResourceStore store{folder.Path()};

    // A 40x20 picture at Pictures/<name>.png, its top-left pixel red, with a
    // side file giving it a pivot at its bottom-left and 50 pixels per unit.
    void Picture(const std::string& name) {
        std::filesystem::create_directories(folder / "Pictures");
        engine::Image image{40, 20, std::vector<uint8_t>(40 * 20 * 4, 255)};
        // Pixels are four bytes each, starting as opaque white; clearing green and blue of the
        // first leaves 255, 0, 0, 255.
        image.pixels[1] = image.pixels[2] = 0;
        ASSERT_TRUE(engine::WritePngFile(folder / ("Pictures/" + name + ".png"), image));
        std::ofstream(folder / ("Pictures/" + name + ".sprite.json")) << R"({"pivot": [0, 0], "pixelsPerUnit": 50})";
    }
};

TEST_F(ResourceStoreTest, ASpriteIsSharedWhileHeldAndReadAgainOnceLetGo) {
    Picture("flower");
    auto first = store.LoadSprite("Pictures/flower");
    ASSERT_TRUE(first);
    EXPECT_EQ(store.LoadSprite("Pictures/flower"), first);
    const std::weak_ptr<engine::Sprite> kept = first;
    const std::weak_ptr<engine::Texture> keptTexture = first->GetTexture();
    // Drops the only strong reference the test holds, so the weak pointers expire only if the
    // store holds no strong one.
    first.reset();
    EXPECT_TRUE(kept.expired()) << "the store keeps a picture nobody shows";
    EXPECT_TRUE(keptTexture.expired());
    // Read again, it is the same picture with the same settings.
    auto again = store.LoadSprite("Pictures/flower");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Name(), "flower");
    EXPECT_EQ(again->PixelSize(), engine::Vec2(40, 20));
    EXPECT_EQ(again->Pivot(), engine::Vec2(0, 0));
    EXPECT_EQ(again->PixelsPerUnit(), 50);
    EXPECT_EQ(again->GetTexture()->GetPixel(0, 0), engine::Color(1, 0, 0, 1));
}

TEST_F(ResourceStoreTest, ATextureStillInUseServesItsSpriteWithoutASecondCopy) {
    Picture("leaf");
    auto texture = store.LoadTexture("Pictures/leaf");
    ASSERT_TRUE(texture);
    auto sprite = store.LoadSprite("Pictures/leaf");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->Pivot(), engine::Vec2(0, 0));
    EXPECT_EQ(store.LoadTexture("Pictures/leaf"), texture);
}

} // namespace
