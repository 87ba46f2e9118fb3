/*
 * Checks pixel storage, sprite rectangles, PNG saving and colour bleeding on textures and images
 * in memory, with no window opened. Pixels are four bytes in RGBA order with the top row first,
 * and the tests that look at raw bytes rely on that layout. Refused input shows as a null result
 * plus one logged line.
 */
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
    // Read after the SetPixel calls, so the rise below can come from Apply alone.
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
    // A 2x2 image needs 2 * 2 * 4 = 16 bytes, so 3 do not match its size.
    mismatched.pixels.resize(3);
    EXPECT_EQ(Texture::FromImage("mismatched", mismatched), nullptr);
    auto texture = Texture::Create("ok", 10, 10);
    // Starts inside but ends at x 5 + 6 = 11, one past the width of 10; in y, 5 + 5 = 10 just
    // fits.
    EXPECT_EQ(Sprite::Create("outside", texture, {5, 5, 6, 5}), nullptr);
    EXPECT_EQ(Sprite::Create("empty", texture, {0, 0, 0, 5}), nullptr);
    EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
    EXPECT_EQ(log.Lines(), 5) << log.Text();
}

TEST(TextureTest, SpriteSizesFollowPixelsPerUnit) {
    auto sprite = Sprite::Create("part", Texture::Create("sheet", 64, 32), {8, 0, 32, 16}, {0, 1}, 16);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelSize(), Vec2(32, 16));
    // Pixels divided by the 16 pixels per unit: 32 / 16 = 2 and 16 / 16 = 1.
    EXPECT_EQ(sprite->WorldSize(), Vec2(2, 1));
    EXPECT_EQ(sprite->Pivot(), Vec2(0, 1));
}

TEST(TextureTest, SavedPngReadsBackTheSamePixels) {
    auto texture = Texture::Create("saved", 4, 3);
    texture->SetPixel(0, 0, Color::FromBytes(255, 0, 0));
    // Small channels at half alpha expose a lossy save: multiplying by alpha and dividing back,
    // with rounding, would turn 1 into 2.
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

// Only fully transparent pixels change, and only in colour: each takes the
// average of the visible pixels around it, or stays as it is with none.
TEST(TextureTest, BleedingGivesOnlyTransparentPixelsTheirVisibleNeighboursColour) {
    // Row 0: red, clear, faint blue (alpha 1), clear, clear; row 1: all clear but a green at x 0.
    Image image{5, 2, std::vector<uint8_t>(5 * 2 * 4, 0)};
    auto set = [&](int x, int y, Rgba c) {
        // The 5 is the image's width and must match it: pixel (0, 1) starts at byte 20.
        uint8_t* p = &image.pixels[static_cast<size_t>(y * 5 + x) * 4];
        p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b);
        p[3] = static_cast<uint8_t>(c.a);
    };
    auto at = [&](int x, int y) {
        const uint8_t* p = &image.pixels[static_cast<size_t>(y * 5 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    set(0, 0, {200, 0, 0, 255});
    set(2, 0, {0, 0, 90, 1});
    set(4, 0, {7, 7, 7, 0}); // a colour of its own, with nothing visible beside it
    set(0, 1, {0, 240, 0, 128});
    BleedIntoTransparent(image);
    EXPECT_EQ(at(0, 0), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(at(2, 0), (Rgba{0, 0, 90, 1})) << "barely visible is still visible";
    EXPECT_EQ(at(0, 1), (Rgba{0, 240, 0, 128}));
    // A plain average over the three visible neighbours, rounded down and not weighted by alpha:
    // 200 / 3 = 66, 240 / 3 = 80, 90 / 3 = 30.
    EXPECT_EQ(at(1, 0), (Rgba{66, 80, 30, 0})) << "red, faint blue and green around it";
    EXPECT_EQ(at(1, 1), (Rgba{66, 80, 30, 0}));
    // The clear neighbour at x 4 has a colour of 7s, which must not enter the average.
    EXPECT_EQ(at(3, 0), (Rgba{0, 0, 90, 0}));
    EXPECT_EQ(at(4, 0), (Rgba{7, 7, 7, 0}));
    // Its neighbours at x 3 are filled with blue but stay transparent, so the colour spreads no
    // further.
    EXPECT_EQ(at(4, 1), (Rgba{0, 0, 0, 0}));
}

} // namespace
