/*
 * Exercises textures and sprites first on the CPU: pixel order, refused sizes and rectangles,
 * sprite sizing, a PNG round trip and the colour that clear pixels borrow from their neighbours.
 * The rest draws through the render fixture and compares a texture whose pixels the renderer holds
 * with a twin built from the same picture. The handover takes HoldPixelsInRenderer and then a Step
 * that uploads the texture. Pixel, region and opacity reads leave the pixels there, while asking
 * for the whole image, or losing the renderer, brings them back.
 */
#include "RenderFixture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Four bytes a pixel, row after row, so x 2 in row 0 starts at byte 8; stored bottom row first
    // it would start at (1 * 3 + 2) * 4 = 20.
    EXPECT_EQ(texture->Pixels().pixels[2 * 4], 10) << "row 0 is the top row";
    EXPECT_EQ(Bytes(texture->GetPixel(0, 1)), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(texture->GetPixel(3, 0)), (Rgba{0, 0, 0, 0}));
    texture->SetPixel(-1, 0, Color::White()); // ignored
    const uint64_t before = texture->Version();
    texture->Apply();
    EXPECT_GT(texture->Version(), before);
}

// Five calls are refused, for a zero width, too few bytes, a rectangle outside, an empty rectangle
// and a missing texture, and each must log one line; the valid "ok" texture logs none.
TEST(TextureTest, BadSizesAndRectanglesAreRefusedWithOneLine) {
    LogCapture log;
    EXPECT_EQ(Texture::Create("zero", 0, 5), nullptr);
    Image mismatched;
    mismatched.width = 2;
    mismatched.height = 2;
    mismatched.pixels.resize(3);
    EXPECT_EQ(Texture::FromImage("mismatched", mismatched), nullptr);
    auto texture = Texture::Create("ok", 10, 10);
    // 5 + 6 = 11 passes the width of 10, while 5 + 5 = 10 just fits the height, so the width alone
    // is at fault.
    EXPECT_EQ(Sprite::Create("outside", texture, {5, 5, 6, 5}), nullptr);
    EXPECT_EQ(Sprite::Create("empty", texture, {0, 0, 0, 5}), nullptr);
    EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
    EXPECT_EQ(log.Lines(), 5) << log.Text();
}

TEST(TextureTest, SpriteSizesFollowPixelsPerUnit) {
    // The size in the world comes from the rectangle, not from the sheet: 32 x 16 pixels at 16
    // pixels per unit make 2 x 1 units.
    auto sprite = Sprite::Create("part", Texture::Create("sheet", 64, 32), {8, 0, 32, 16}, {0, 1}, 16);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelSize(), Vec2(32, 16));
    EXPECT_EQ(sprite->WorldSize(), Vec2(2, 1));
    EXPECT_EQ(sprite->Pivot(), Vec2(0, 1));
}

TEST(TextureTest, SavedPngReadsBackTheSamePixels) {
    auto texture = Texture::Create("saved", 4, 3);
    texture->SetPixel(0, 0, Color::FromBytes(255, 0, 0));
    // The painted pixels sit in opposite corners, so a flipped file would not match. Low colours
    // at alpha 128 would also shift if multiplied by alpha and divided back: 1 would return as 2.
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
    // A plain average, not weighted by alpha, of the three visible pixels around it, diagonals
    // included, rounded down: 200 / 3 gives 66, 240 / 3 gives 80, 90 / 3 gives 30.
    EXPECT_EQ(at(1, 0), (Rgba{66, 80, 30, 0})) << "red, faint blue and green around it";
    EXPECT_EQ(at(1, 1), (Rgba{66, 80, 30, 0}));
    EXPECT_EQ(at(3, 0), (Rgba{0, 0, 90, 0}));
    // (3, 0) beside it has just turned blue but is still clear, so the colour does not spread a
    // second pixel on.
    EXPECT_EQ(at(4, 0), (Rgba{7, 7, 7, 0}));
    EXPECT_EQ(at(4, 1), (Rgba{0, 0, 0, 0}));
}

// A sheet that lets the renderer hold its pixels gives its own copy up once
// drawn; drawn and read, it must look exactly like a twin that kept its copy.
class HeldPixelsTest : public salon_test::RenderTest {
protected:
    // Colour everywhere; soft alpha on the left, opaque in the middle, and a
    // clear band on the right whose stray colour the renderer's copy does not keep.
    static Image Picture() {
        Image image{100, 100, std::vector<uint8_t>(100 * 100 * 4)};
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                uint8_t* p = &image.pixels[static_cast<size_t>(y * 100 + x) * 4];
                p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 2), p[2] = static_cast<uint8_t>((x + y) % 256);
                // Columns 0 to 19 rise from alpha 0 to 228, 20 to 79 are opaque and 80 to 99 are
                // clear; the rectangles and points in the tests are picked against these edges.
                p[3] = static_cast<uint8_t>(x < 20 ? x * 12 : x >= 80 ? 0 : 255);
            }
        }
        return image;
    }
    static std::shared_ptr<Texture> Held() {
        auto texture = Texture::FromImage("held", Picture());
        texture->HoldPixelsInRenderer();
        return texture;
    }
    // The visible pixels the same, clear ones clear.
    static void ExpectSamePicture(const Image& got, const Image& want, const std::string& what) {
        ASSERT_EQ(got.width, want.width) << what;
        ASSERT_EQ(got.pixels.size(), want.pixels.size()) << what;
        int differing = 0;
        for (size_t i = 0; i < want.pixels.size(); i += 4) {
            const bool clear = want.pixels[i + 3] == 0;
            differing += clear ? got.pixels[i + 3] != 0
                               : !std::equal(&want.pixels[i], &want.pixels[i + 4], &got.pixels[i]);
        }
        EXPECT_EQ(differing, 0) << what;
    }
};

TEST_F(HeldPixelsTest, DrawsExactlyAsTheCopyItGaveUp) {
    struct Case {
        const char* name;
        Vec3 scale;
        bool grey;
    };
    const Case cases[] = {
        {"at its own size", {1, 1, 1}, false},
        {"resized", {1.5f, 0.5f, 1}, false},
        {"grey", {1, 1, 1}, true},
        {"grey and resized", {0.7f, 1.3f, 1}, true},
    };
    for (const Case& c : cases) {
        auto held = Held();
        SpriteRenderer& left = AddSprite("held", held, {-2, 0, 0});
        SpriteRenderer& right = AddSprite("kept", Texture::FromImage("kept", Picture()), {2, 0, 0});
        Step();
        ASSERT_TRUE(held->PixelsInRenderer()) << c.name << ": given up once uploaded";
        for (SpriteRenderer* sprite : {&left, &right}) {
            sprite->Object().SetLocalScale(c.scale);
            if (c.grey) {
                sprite->material = Material::Create("Gray");
                sprite->material->SetFloat("_Gray", 0);
            }
        }
        for (int frame = 0; frame < 30; ++frame) { // long enough for the resized copies
            Render().WaitForWork(1);
            Step();
        }
        auto capture = camera->CaptureFullScreen();
        ASSERT_NE(capture, nullptr);
        int differing = 0;
        for (int y = 280; y < 440; ++y) {
            // The sprites stand 4 units apart, which is 400 pixels on screen, so each pixel is
            // compared with its twin 400 to the right.
            for (int x = 350; x < 530; ++x) differing += At(*capture, x, y) == At(*capture, x + 400, y) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_TRUE(held->PixelsInRenderer()) << c.name << ": drawing reads the renderer's copy, it does not take it back";
        DestroyNow(&left.Object());
        DestroyNow(&right.Object());
    }
}

TEST_F(HeldPixelsTest, ReadsComeFromTheRendererAndTheCopyComesBackWhenNeeded) {
    auto held = Held();
    auto closing = Held();
    const auto kept = Texture::FromImage("kept", Picture());
    AddSprite("held", held, {-2, 0, 0});
    AddSprite("closing", closing, {2, 0, 0});
    Step();
    ASSERT_TRUE(held->PixelsInRenderer());
    // One point in the soft columns at alpha 12, one at alpha 60, one opaque in the bottom row and
    // one in the last opaque column.
    for (const auto& [x, y] : {std::pair{1, 0}, {5, 50}, {50, 99}, {79, 10}}) {
        EXPECT_EQ(Bytes(held->GetPixel(x, y)), Bytes(kept->GetPixel(x, y))) << x << ", " << y;
    }
    EXPECT_EQ(Bytes(held->GetPixel(90, 5)).a, 0) << "clear stays clear";
    // The first rectangle is exactly the opaque band; the second starts in the soft columns, and
    // the third ends on x 80, one column into the clear band.
    for (const PixelRect& rect : {PixelRect{20, 0, 60, 100}, PixelRect{10, 10, 30, 30}, PixelRect{70, 0, 11, 1}}) {
        EXPECT_EQ(held->IsOpaque(rect), kept->IsOpaque(rect)) << rect.x << " " << rect.width;
    }
    ExpectSamePicture(held->Region({15, 40, 70, 20}), kept->Region({15, 40, 70, 20}), "a region");
    EXPECT_FALSE(held->Region({50, 50, 51, 1}).IsValid()) << "a region past the edge";
    EXPECT_TRUE(held->PixelsInRenderer()) << "reads leave the pixels where they are";

    ExpectSamePicture(held->Pixels(), Picture(), "asked for its pixels");
    EXPECT_FALSE(held->PixelsInRenderer());
    // Byte 3 is the alpha of (0, 0), which the picture leaves at 0, so the 255 read back later can
    // come from this write alone.
    held->MutablePixels().pixels[3] = 255; // painted: kept on the CPU from now on, and uploaded again
    held->Apply();
    Step();
    EXPECT_FALSE(held->PixelsInRenderer());
    EXPECT_EQ(Bytes(held->GetPixel(0, 0)).a, 255);

    ASSERT_TRUE(closing->PixelsInRenderer());
    // The test's own pointer keeps `closing` alive past the sprite, the scene and the renderer, so
    // its pixels can still be asked for.
    engine.reset();
    window.reset(); // the renderer goes, and gives back what it held
    EXPECT_FALSE(closing->PixelsInRenderer());
    ExpectSamePicture(closing->Pixels(), Picture(), "its renderer gone");
}

} // namespace
