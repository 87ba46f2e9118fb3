// A package's textures loaded off the frame: decoded and bled on the decoder's
// thread, handed over on the main thread in a later frame, and dropped when
// nobody waits for them any more.
#include "EngineFixture.h"

#include "engine/content/ContentPackage.h"
#include "engine/content/PackageWriter.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A picture whose left half is visible in its shade and whose right half is clear (stored black).
Image HalfClear(int width, int height, uint8_t shade) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x) {
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = shade, p[1] = static_cast<uint8_t>(255 - shade), p[2] = 9, p[3] = 255;
        }
    }
    return image;
}

uint8_t Shade(int picture) { return static_cast<uint8_t>(40 + 50 * picture); }

// Pictures "sheet0", "sheet1", ... with a sprite on each, as package data.
std::vector<uint8_t> SheetsData(int pictures, int width, int height) {
    PackageWriter writer("sheetsatlas.ab");
    for (int i = 0; i < pictures; ++i) {
        const std::string name = "sheet" + std::to_string(i);
        writer.AddTexture(name, EncodePng(HalfClear(width, height, Shade(i))));
        SpriteInfo sprite;
        sprite.textureName = name;
        sprite.width = width;
        sprite.height = height;
        writer.AddSprite("sprite" + std::to_string(i), sprite);
    }
    return writer.Build().value_or(std::vector<uint8_t>{});
}

std::shared_ptr<ContentPackage> Sheets(int pictures, int width = 64, int height = 48) {
    return ContentPackage::OpenMemory(SheetsData(pictures, width, height));
}

class ContentPackageTest : public salon_test::EngineTest {
protected:
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(ContentPackageTest, TexturesLoadedOffTheFrameComeOnTheMainThreadInALaterFrameBledAndKept) {
    auto package = Sheets(3);
    ASSERT_NE(package, nullptr);
    std::vector<std::shared_ptr<Texture>> got;
    int calls = 0;
    uint64_t frameOfCall = 0;
    const std::thread::id main = std::this_thread::get_id();
    package->LoadAllTexturesOffFrame(owner, [&](std::vector<std::shared_ptr<Texture>> textures) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        ++calls;
        frameOfCall = engine->Time().frameCount;
        got = std::move(textures);
    });
    package->Close(); // the decode holds the bytes it reads
    EXPECT_EQ(calls, 0) << "never inside the call";
    const uint64_t asked = engine->Time().frameCount;
    Step();
    ASSERT_EQ(calls, 1);
    EXPECT_GT(frameOfCall, asked);
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Texture& texture = *got[static_cast<size_t>(i)];
        EXPECT_EQ(texture.Name(), "sheet" + std::to_string(i)) << "in package order";
        EXPECT_TRUE(texture.IsBled());
        Image bled = HalfClear(64, 48, Shade(i));
        BleedIntoTransparent(bled);
        EXPECT_TRUE(texture.Pixels().pixels == bled.pixels);
        EXPECT_EQ(texture.GetPixel(32, 10), Color::FromBytes(Shade(i), static_cast<uint8_t>(255 - Shade(i)), 9, 0))
            << "the clear column beside the visible half took its colour";
    }
    EXPECT_EQ(package->LoadTexture("sheet1"), got[1]) << "kept, as LoadTexture keeps what it decodes";
    Step(3);
    EXPECT_EQ(calls, 1);
}

// However the load is given up before its pictures are in, nothing is handed
// over, and nothing runs into what has gone.
TEST_F(ContentPackageTest, ALoadGivenUpMidwayHandsNothingOver) {
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<ContentPackage>&)> giveUp;
    };
    const std::vector<Case> cases = {
        {"the owner goes", [this](auto&) { owner.reset(); }},
        {"the package is unloaded", [](auto& package) { package->Unload(); }},
        {"the package goes", [](auto& package) { package.reset(); }},
        {"the engine goes", [this](auto&) { engine.reset(); }},
    };
    const std::vector<uint8_t> large = SheetsData(3, 1600, 1200); // large enough that the decode is still in hand
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEngine();
        owner = std::make_shared<int>(0);
        auto package = ContentPackage::OpenMemory(large);
        ASSERT_NE(package, nullptr);
        int calls = 0;
        package->LoadAllTexturesOffFrame(owner, [&](std::vector<std::shared_ptr<Texture>>) { ++calls; });
        c.giveUp(package);
        if (engine) Step(3);
        EXPECT_EQ(calls, 0);
        if (package && !package->IsOpen()) {
            EXPECT_EQ(package->LoadTexture("sheet0"), nullptr) << "an unloaded package keeps nothing it asked for before";
        }
    }
}

} // namespace
