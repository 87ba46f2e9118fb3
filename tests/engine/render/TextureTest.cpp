#include "RenderFixture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;
using salon_test::Bytes;
using salon_test::Rgba;

namespace {

TEST(TextureTest, PixelsCountFromTheTopLeftAndAreClearOutside) {
    auto texture = Texture::Create("t", 3, 2);
    ASSERT_NE(texture, nullptr);
    texture->SetPixel(2, 0, Color::FromBytes(10, 20, 30, 40));
    EXPECT_EQ(Bytes(texture->GetPixel(2, 0)), (Rgba{10, 20, 30, 40}));
    EXPECT_EQ(texture->Pixels().pixels[2 * 4], 10) << "row 0 is the top row";
    EXPECT_EQ(Bytes(texture->GetPixel(0, 1)), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(texture->GetPixel(3, 0)), (Rgba{0, 0, 0, 0}));
    texture->SetPixel(-1, 0, Color::White()); // ignored
    const uint64_t before = texture->Version();
    texture->Apply();
    EXPECT_GT(texture->Version(), before);
}

TEST(TextureTest, BadSizesAndRectanglesAreRefusedWithOneLine) {
    LogCapture log;
    EXPECT_EQ(Texture::Create("zero", 0, 5), nullptr);
    Image mismatched;
    mismatched.width = 2;
    mismatched.height = 2;
    mismatched.pixels.resize(3);
    EXPECT_EQ(Texture::FromImage("mismatched", mismatched), nullptr);
    auto texture = Texture::Create("ok", 10, 10);
    EXPECT_EQ(Sprite::Create("outside", texture, {5, 5, 6, 5}), nullptr);
    EXPECT_EQ(Sprite::Create("empty", texture, {0, 0, 0, 5}), nullptr);
    EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
    EXPECT_EQ(log.Lines(), 5) << log.Text();
}

TEST(TextureTest, SpriteSizesFollowPixelsPerUnit) {
    auto sprite = Sprite::Create("part", Texture::Create("sheet", 64, 32), {8, 0, 32, 16}, {0, 1}, 16);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelSize(), Vec2(32, 16));
    EXPECT_EQ(sprite->WorldSize(), Vec2(2, 1));
    EXPECT_EQ(sprite->Pivot(), Vec2(0, 1));
}

TEST(TextureTest, SavedPngReadsBackTheSamePixels) {
    auto texture = Texture::Create("saved", 4, 3);
    texture->SetPixel(0, 0, Color::FromBytes(255, 0, 0));
    texture->SetPixel(3, 2, Color::FromBytes(1, 2, 3, 128));
    test::TempFolder folder;
    ASSERT_TRUE(SaveTexturePng(*texture, folder / "saved.png"));
    std::ifstream in(folder / "saved.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->pixels, texture->Pixels().pixels);
}

} // namespace
