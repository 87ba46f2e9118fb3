#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/AlphaSpans.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using salon_test::Bytes;
using salon_test::Near;
using salon_test::RenderTest;
using salon_test::Rgba;
using salon_test::SolidTexture;

namespace {

constexpr Rgba kRedBytes{255, 0, 0, 255};
constexpr Rgba kGreenBytes{0, 255, 0, 255};
constexpr Rgba kBlueBytes{0, 0, 255, 255};

class DrawTest : public RenderTest {
protected:
    std::shared_ptr<Texture> Capture() {
        auto capture = camera->CaptureFullScreen();
        EXPECT_NE(capture, nullptr);
        return capture;
    }
    // The window's pixel (origin top-left) as the last frame left it.
    Rgba WindowAt(int x, int y) const {
        const Image frame = window->ReadPixels();
        EXPECT_TRUE(frame.IsValid());
        if (!frame.IsValid()) return {};
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
        return Rgba{frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2], frame.pixels[i + 3]};
    }
    // Left half red, right half green: shows mirroring and turning.
    static std::shared_ptr<Texture> HalfAndHalf() {
        auto texture = SolidTexture(kRed);
        for (int y = 0; y < 100; ++y) {
            for (int x = 50; x < 100; ++x) texture->SetPixel(x, y, kGreen);
        }
        texture->Apply();
        return texture;
    }
};

class FunctionOverlay final : public ScreenOverlay {
public:
    FunctionOverlay(int drawOrder, std::function<void(DrawContext&)> drawFunction)
        : order(drawOrder), draw(std::move(drawFunction)) {}
    int OverlayOrder() const override { return order; }
    void DrawOverlay(DrawContext& context) override { draw(context); }

private:
    int order;
    std::function<void(DrawContext&)> draw;
};

ScreenQuad Rect(float x, float y, float w, float h) { return {{{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}}; }

TEST_F(DrawTest, CapturePixelsMatchWhatWasDrawn) {
    AddSprite("red", SolidTexture(kRed), {1, 0.5f, 0});
    auto capture = Capture();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->Width(), 1280);
    EXPECT_EQ(capture->Height(), 720);
    // The sprite spans screen x 690..789 and y 360..459.
    EXPECT_EQ(At(*capture, 740, 410), kRedBytes);
    EXPECT_EQ(At(*capture, 690, 360), kRedBytes);
    EXPECT_EQ(At(*capture, 789, 459), kRedBytes);
    EXPECT_EQ(At(*capture, 689, 410), kBlueBytes);
    EXPECT_EQ(At(*capture, 790, 410), kBlueBytes);
    EXPECT_EQ(At(*capture, 740, 359), kBlueBytes);
    EXPECT_EQ(At(*capture, 740, 460), kBlueBytes);
    EXPECT_EQ(At(*capture, 0, 0), kBlueBytes);
}

TEST_F(DrawTest, RegionCaptureHasTheRectanglesSizeCountedFromTheBottomLeft) {
    AddSprite("red", SolidTexture(kRed), {1, 0.5f, 0});
    auto inside = camera->Capture({690, 360, 100, 100});
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->Width(), 100);
    EXPECT_EQ(inside->Height(), 100);
    EXPECT_EQ(Bytes(inside->GetPixel(0, 0)), kRedBytes);
    EXPECT_EQ(Bytes(inside->GetPixel(99, 99)), kRedBytes);

    auto straddling = camera->Capture({640, 400, 100, 30});
    ASSERT_NE(straddling, nullptr);
    EXPECT_EQ(straddling->Height(), 30);
    EXPECT_EQ(Bytes(straddling->GetPixel(49, 15)), kBlueBytes);
    EXPECT_EQ(Bytes(straddling->GetPixel(50, 15)), kRedBytes);

    auto offScreen = camera->Capture({-50, -50, 100, 100});
    ASSERT_NE(offScreen, nullptr);
    EXPECT_EQ(Bytes(offScreen->GetPixel(75, 75)).a, 0) << "below-left of the screen stays clear";
    EXPECT_EQ(Bytes(offScreen->GetPixel(75, 25)), kBlueBytes);
}

TEST_F(DrawTest, EmptyCaptureRectIsRefusedWithOneLine) {
    LogCapture log;
    EXPECT_EQ(camera->Capture({10, 10, 0, 50}), nullptr);
    EXPECT_EQ(log.Lines(), 1);
    Render().Attach(nullptr);
    EXPECT_EQ(camera->CaptureFullScreen(), nullptr);
    EXPECT_EQ(log.Lines(), 2);
}

TEST_F(DrawTest, CameraDrawsToTheScreenAgainAfterACapture) {
    AddSprite("red", SolidTexture(kRed), {0, 0, 0});
    ASSERT_NE(Capture(), nullptr);
    Step();
    EXPECT_EQ(WindowAt(640, 360), kRedBytes);
    EXPECT_EQ(WindowAt(10, 10), kBlueBytes);
    // And a second capture still sees the scene.
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes);
}

TEST_F(DrawTest, AWholeScreenCaptureIsDrawnFromItsTargetAndReadBackOverTheNextFrames) {
    auto& red = AddSprite("red", SolidTexture(kRed), {0, 0, 0});
    auto capture = Capture();
    ASSERT_NE(capture, nullptr);
    EXPECT_TRUE(Render().IsPrepared(*capture)) << "its target is its drawn copy: no second upload";
    EXPECT_FALSE(capture->IsSettled());
    // What happens during the read-back is not in the photo.
    red.Object().SetActive(false);
    Step();
    EXPECT_FALSE(capture->IsSettled()) << "a band of rows a frame";
    for (int frame = 1; frame < 8 && !capture->IsSettled(); ++frame) Step();
    EXPECT_TRUE(capture->IsSettled()) << "read back over the next frames, unasked";
    EXPECT_EQ(At(*capture, 640, 360), kRedBytes);
    EXPECT_EQ(At(*capture, 10, 10), kBlueBytes);
    // On the screen, the photo (100 pixels a unit, as big as the screen) shows what it holds.
    AddSprite("photo", capture, {0, 0, 0});
    Step();
    EXPECT_EQ(WindowAt(640, 360), kRedBytes);
    EXPECT_EQ(WindowAt(10, 10), kBlueBytes);
}

TEST_F(DrawTest, ACaptureAskedForDuringItsReadBackReadsTheRestAtOnce) {
    AddSprite("red", SolidTexture(kRed), {0, 0, 0});
    auto capture = Capture();
    ASSERT_NE(capture, nullptr);
    Step();
    ASSERT_FALSE(capture->IsSettled());
    EXPECT_EQ(At(*capture, 640, 360), kRedBytes);
    EXPECT_EQ(At(*capture, 10, 715), kBlueBytes) << "a row of the band read first";
    EXPECT_EQ(At(*capture, 10, 5), kBlueBytes);
}

TEST_F(DrawTest, ACaptureNotYetReadBackIsReadBeforeItsWindowGoes) {
    AddSprite("red", SolidTexture(kRed), {0, 0, 0});
    auto capture = Capture();
    ASSERT_NE(capture, nullptr);
    Render().Attach(nullptr);
    window.reset(); // its renderer, and the target, with it
    EXPECT_EQ(At(*capture, 640, 360), kRedBytes);
}

TEST_F(DrawTest, FramesAreSkippedWhenNotDrawnEveryFrameButCapturesStillDraw) {
    Step();
    Render().SetDrawEveryFrame(false);
    AddSprite("red", SolidTexture(kRed), {0, 0, 0});
    Step();
    const Image frame = window->ReadPixels();
    const size_t centre = (360 * 1280 + 640) * 4;
    EXPECT_EQ((Rgba{frame.pixels[centre], frame.pixels[centre + 1], frame.pixels[centre + 2], 255}), kBlueBytes);
    EXPECT_EQ(At(*Render().CaptureScreen(), 640, 360), kRedBytes);
}

TEST_F(DrawTest, SortingOrderDecidesWhatIsOnTopAndTiesKeepCreationOrder) {
    auto& red = AddSprite("red", SolidTexture(kRed), {0, 0, 0}, 2);
    auto& green = AddSprite("green", SolidTexture(kGreen), {0, 0, 0}, 1);
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes);
    red.sortingOrder = 0;
    EXPECT_EQ(At(*Capture(), 640, 360), kGreenBytes);
    red.sortingOrder = 1;
    EXPECT_EQ(At(*Capture(), 640, 360), kGreenBytes) << "equal orders: the one made later is on top";
    green.SetEnabled(false);
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes);
}

// The frame's figures that benchmarks hold against a bare loop: every draw,
// and only the pixels that land on the screen.
TEST_F(DrawTest, TheLastFrameCountsItsDrawsAndTheScreenPixelsTheyCover) {
    AddSprite("whole", SolidTexture(kRed), {0, 0, 0});
    AddSprite("half off the right edge", SolidTexture(kGreen), {6.4f, 0, 0});
    AddSprite("off screen", SolidTexture(kGreen), {20, 0, 0});
    AddSprite("hidden", SolidTexture(kGreen), {1, 1, 0}).SetEnabled(false);
    Step();
    const engine::PaintStats stats = Render().LastFrameStats();
    EXPECT_EQ(stats.draws, 2) << "the sprite wholly off screen is culled, the disabled one not drawn";
    EXPECT_DOUBLE_EQ(stats.pixels, 100.0 * 100 + 50.0 * 100);
}

TEST_F(DrawTest, TintMultipliesColourAndBlendsByAlpha) {
    struct Case {
        Color texture, tint;
        Rgba expected;
    };
    const Case cases[] = {
        {Color::White(), Color(1, 0.5f, 0), {255, 128, 0, 255}},
        {Color::FromBytes(200, 100, 50), Color(0.5f, 1, 1), {100, 100, 50, 255}},
        {kRed, Color(1, 1, 1, 0.5f), {128, 0, 127, 255}},
        {kRed, Color(1, 1, 1, 0), kBlueBytes},
    };
    auto& sprite = AddSprite("tinted", nullptr, {0, 0, 0});
    for (const Case& c : cases) {
        sprite.sprite = Sprite::FromTexture(SolidTexture(c.texture));
        sprite.SetColor(c.tint);
        const Rgba got = At(*Capture(), 640, 360);
        EXPECT_TRUE(Near(got, c.expected)) << got << " expected " << c.expected;
    }
}

TEST_F(DrawTest, GrayParameterBlendsFromGreyToColour) {
    struct Case {
        float gray;
        Rgba expected;
    };
    // Red's luminance is 0.299 * 255 = 76.
    const Case cases[] = {{0, {76, 76, 76, 255}}, {1, kRedBytes}, {0.5f, {166, 38, 38, 255}}, {-3, {76, 76, 76, 255}}};
    auto& sprite = AddSprite("greyed", SolidTexture(kRed), {0, 0, 0});
    sprite.material = Material::Create("Gray");
    for (const Case& c : cases) {
        sprite.material->SetFloat("_Gray", c.gray);
        const Rgba got = At(*Capture(), 640, 360);
        EXPECT_TRUE(Near(got, c.expected)) << "_Gray " << c.gray << ": " << got << " expected " << c.expected;
    }
    sprite.material = Material::Create("Plain");
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes) << "a material without _Gray draws in colour";
}

TEST_F(DrawTest, TransformsFlipsAndTurnsPlaceThePixels) {
    struct Case {
        const char* name;
        Vec3 euler, scale;
        bool flipX, flipY;
        Rgba expected[4];
    };
    // Offsets from the centre, none on the line between the halves.
    const int probes[4][2] = {{-25, -10}, {25, -10}, {-10, 25}, {10, -25}};
    const Rgba r = kRedBytes, g = kGreenBytes, b = kBlueBytes;
    const Case cases[] = {
        {"plain", {}, {1, 1, 1}, false, false, {r, g, r, g}},
        {"negative x scale mirrors", {}, {-1, 1, 1}, false, false, {g, r, g, r}},
        {"half a turn about y mirrors", {0, 180, 0}, {1, 1, 1}, false, false, {g, r, g, r}},
        {"flipX mirrors", {}, {1, 1, 1}, true, false, {g, r, g, r}},
        {"flipX on a mirrored object undoes it", {}, {-1, 1, 1}, true, false, {r, g, r, g}},
        {"flipY keeps the sides", {}, {1, 1, 1}, false, true, {r, g, r, g}},
        {"a quarter turn about z puts the right half up", {0, 0, 90}, {1, 1, 1}, false, false, {r, r, g, r}},
        {"a quarter turn the other way puts it down", {0, 0, -90}, {1, 1, 1}, false, false, {g, g, r, g}},
        {"scaled to 40 px", {}, {0.4f, 0.4f, 1}, false, false, {b, b, b, b}},
    };
    auto& sprite = AddSprite("halves", HalfAndHalf(), {0, 0, 0});
    for (const Case& c : cases) {
        sprite.Object().SetLocalEulerAngles(c.euler);
        sprite.Object().SetLocalScale(c.scale);
        sprite.flipX = c.flipX;
        sprite.flipY = c.flipY;
        auto capture = Capture();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(At(*capture, 640 + probes[i][0], 360 + probes[i][1]), c.expected[i])
                << c.name << ", probe " << probes[i][0] << "," << probes[i][1];
        }
    }
}

TEST_F(DrawTest, StretchedEdgesFadeToTheBackdropWithoutADarkSeam) {
    // Left half red, right half fully transparent (black, as decoded pictures store it).
    auto texture = SolidTexture(kRed);
    for (int y = 0; y < 100; ++y) {
        for (int x = 50; x < 100; ++x) texture->SetPixel(x, y, Color(0, 0, 0, 0));
    }
    texture->Apply();
    auto& sprite = AddSprite("stretched", texture, {0, 0, 0});
    sprite.Object().SetLocalScale({3, 3, 1});
    auto capture = Capture();
    // Across the edge (screen x 640) red gives way to the blue backdrop; a
    // filter that blended toward the transparent pixels' black would dip here.
    for (int x = 620; x <= 660; ++x) {
        const Rgba got = At(*capture, x, 360);
        EXPECT_GE(got.r + got.b, 245) << "x " << x << ": " << got;
        EXPECT_LE(got.g, 3) << "x " << x << ": " << got;
    }
}

// Uploads go a band of rows at a time; a picture much taller than a band
// must still come out whole: every row in its place, in colour and in grey,
// and transparent rows on a band's edge bled like the rest.
TEST_F(DrawTest, TallPicturesArriveWholeRowByRow) {
    constexpr int kHeight = 300;
    auto rowColour = [](int y) { return Rgba{y % 256, (y * 37) % 256, 255 - y % 256, 255}; };
    auto tall = Texture::Create("tall", 4, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const Rgba c = rowColour(y);
        for (int x = 0; x < 4; ++x) tall->SetPixel(x, y, Color::FromBytes(c.r, c.g, c.b, c.a));
    }
    tall->Apply();
    auto& sprite = AddSprite("tall", tall, {0, 0, 0});
    // 1:1 around the screen's centre: picture row y is screen row 509 - y.
    auto capture = Capture();
    for (int y = 0; y < kHeight; ++y) ASSERT_EQ(At(*capture, 639, 509 - y), rowColour(y)) << "row " << y;
    sprite.material = Material::Create("Gray");
    sprite.material->SetFloat("_Gray", 0);
    capture = Capture();
    for (int y = 0; y < kHeight; ++y) {
        const Rgba c = rowColour(y);
        const int grey = static_cast<int>(0.299f * c.r + 0.587f * c.g + 0.114f * c.b + 0.5f);
        ASSERT_TRUE(Near(At(*capture, 639, 509 - y), {grey, grey, grey, 255}, 1)) << "grey row " << y;
    }
    DestroyNow(&sprite.Object());

    // Every other row transparent (black, as decoded pictures store it), stretched three times over.
    auto striped = SolidTexture(kRed, 4, 200);
    for (int y = 1; y < 200; y += 2) {
        for (int x = 0; x < 4; ++x) striped->SetPixel(x, y, Color(0, 0, 0, 0));
    }
    striped->Apply();
    AddSprite("striped", striped, {0, 0, 0}).Object().SetLocalScale({3, 3, 1});
    capture = Capture();
    for (int y = 70; y < 650; ++y) {
        const Rgba got = At(*capture, 640, y);
        EXPECT_GE(got.r + got.b, 245) << "screen row " << y << ": " << got;
        EXPECT_LE(got.g, 3) << "screen row " << y << ": " << got;
    }
}

TEST_F(DrawTest, BoundsCoverTheTurnedAndScaledSprite) {
    auto& sprite = AddSprite("box", SolidTexture(kRed, 200, 100), {1, 2, 0});
    sprite.Object().SetLocalScale({2, 1, 1});
    Bounds bounds = sprite.GetBounds();
    EXPECT_TRUE(NearlyEqual(bounds.center, {1, 2, 0}));
    EXPECT_TRUE(NearlyEqual(bounds.size, {4, 1, 0}));
    sprite.Object().SetLocalScale({1, 1, 1});
    sprite.Object().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(NearlyEqual(sprite.GetBounds().size, {1, 2, 0}, 1e-4f));
    sprite.sprite = nullptr;
    EXPECT_TRUE(NearlyEqual(sprite.GetBounds().size, {0, 0, 0}));
}

// A renderer without a sprite is a slot waiting for one (a dress not yet chosen): it says so
// once, for whoever debugs, and it is no warning.
TEST_F(DrawTest, ASpriteRendererWithoutASpriteDrawsNothingAndSaysSoOnceWithoutAWarning) {
    LogCapture log;
    AddSprite("empty", nullptr, {0, 0, 0});
    AddSprite("red", SolidTexture(kRed), {2, 0, 0});
    Step(3);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_EQ(log.Warnings(), 0) << log.Text();
    EXPECT_TRUE(log.Contains("\"empty\" has no sprite yet"));
    auto capture = Capture();
    EXPECT_EQ(At(*capture, 640, 360), kBlueBytes);
    EXPECT_EQ(At(*capture, 840, 360), kRedBytes) << "the other sprites still draw";
    EXPECT_EQ(log.Lines(), 1);
}

TEST_F(DrawTest, ChangedPixelsAreUploadedOnApply) {
    auto texture = SolidTexture(kRed);
    AddSprite("changing", texture, {0, 0, 0});
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) texture->SetPixel(x, y, kGreen);
    }
    texture->Apply();
    EXPECT_EQ(At(*Capture(), 640, 360), kGreenBytes);
}

// A texture prepared ahead is up for the frame that first draws it; a change
// makes it stale until prepared or drawn again; a new window has none of it.
// Prepared or not, what is drawn is the texture's current pixels.
TEST_F(DrawTest, ATexturePreparedAheadIsUpUntilItsPixelsChange) {
    auto texture = SolidTexture(kRed);
    EXPECT_FALSE(Render().IsPrepared(*texture));
    Render().SetDrawEveryFrame(false);
    EXPECT_FALSE(Render().Prepare(*texture)) << "nothing is drawn every frame that it could spare";
    EXPECT_FALSE(Render().IsPrepared(*texture));
    Render().SetDrawEveryFrame(true);
    ASSERT_TRUE(Render().Prepare(*texture));
    EXPECT_TRUE(Render().IsPrepared(*texture));
    AddSprite("prepared", texture, {0, 0, 0});
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes);

    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) texture->SetPixel(x, y, kGreen);
    }
    texture->Apply();
    EXPECT_FALSE(Render().IsPrepared(*texture));
    ASSERT_TRUE(Render().Prepare(*texture));
    EXPECT_TRUE(Render().IsPrepared(*texture));
    EXPECT_EQ(At(*Capture(), 640, 360), kGreenBytes);

    OpenWindow(1280, 720);
    EXPECT_FALSE(Render().IsPrepared(*texture)) << "a new renderer has none of the old one's uploads";
    Render().Attach(nullptr);
    EXPECT_FALSE(Render().Prepare(*texture));
}

TEST_F(DrawTest, TexturesSurviveTheirWindowAndDrawInTheNext) {
    auto texture = SolidTexture(kRed);
    AddSprite("red", texture, {0, 0, 0});
    ASSERT_NE(Capture(), nullptr);
    OpenWindow(1280, 720); // the first renderer and its uploads are gone
    EXPECT_EQ(At(*Capture(), 640, 360), kRedBytes);
}

TEST_F(DrawTest, OverlaysDrawOverTheWorldByOrder) {
    AddSprite("red", SolidTexture(kRed), {0, 0, 0}, 100);
    FunctionOverlay under(5, [](DrawContext& context) { context.FillQuad(Rect(600, 300, 100, 100), kBlue); });
    FunctionOverlay over(-5, [](DrawContext& context) {
        EXPECT_EQ(context.ScreenWidth(), 1280);
        context.FillQuad(Rect(620, 320, 200, 100), kGreen);
    });
    Render().AddOverlay(&under);
    Render().AddOverlay(&over);
    auto capture = Capture();
    EXPECT_EQ(At(*capture, 610, 310), kBlueBytes);
    EXPECT_EQ(At(*capture, 650, 350), kBlueBytes) << "order 5 draws after order -5";
    EXPECT_EQ(At(*capture, 750, 350), kGreenBytes) << "overlays cover the world";
    Render().RemoveOverlay(&under);
    Render().RemoveOverlay(&over);
    EXPECT_EQ(At(*Capture(), 650, 350), kRedBytes);
}

TEST_F(DrawTest, ScreenSpaceSpritesSlicesAndClips) {
    // A 30x30 picture: a 10 px red frame around green.
    auto framed = SolidTexture(kRed, 30, 30);
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) framed->SetPixel(x, y, kGreen);
    }
    framed->Apply();
    auto sprite = Sprite::FromTexture(framed);
    FunctionOverlay overlay(0, [&](DrawContext& context) {
        context.DrawSliced(*sprite, Rect(100, 100, 200, 100), {10, 10}, {10, 10}, 1, Color::White());
        context.DrawSprite(*sprite, Rect(400, 100, 300, 300), Color::White());
        context.PushClip(800, 100, 50, 50);
        context.PushClip(825, 0, 1000, 1000);
        context.FillQuad(Rect(0, 0, 1280, 720), kGreen);
        context.PopClip();
        context.PopClip();
        // A turned fill goes through geometry.
        context.FillQuad({{{1000, 500}, {1050, 550}, {1100, 500}, {1050, 450}}}, kRed);
    });
    Render().AddOverlay(&overlay);
    auto capture = Capture();
    EXPECT_EQ(At(*capture, 105, 150), kRedBytes) << "left border";
    EXPECT_EQ(At(*capture, 115, 150), kGreenBytes) << "the border keeps its 10 px";
    EXPECT_EQ(At(*capture, 200, 195), kRedBytes) << "top border";
    EXPECT_EQ(At(*capture, 200, 185), kGreenBytes);
    EXPECT_EQ(At(*capture, 450, 150), kRedBytes) << "a stretched sprite scales its frame: 100 px";
    EXPECT_EQ(At(*capture, 550, 250), kGreenBytes);
    EXPECT_EQ(At(*capture, 830, 120), kGreenBytes) << "inside both clips";
    EXPECT_EQ(At(*capture, 810, 120), kBlueBytes) << "outside the inner clip";
    EXPECT_EQ(At(*capture, 830, 160), kBlueBytes) << "outside the outer clip";
    EXPECT_EQ(At(*capture, 10, 10), kBlueBytes) << "clipping ends with its pop";
    EXPECT_EQ(At(*capture, 1050, 500), kRedBytes);
    EXPECT_EQ(At(*capture, 1005, 545), kBlueBytes) << "outside the diamond";
    Render().RemoveOverlay(&overlay);
}

} // namespace

namespace {

// Sliced at a position and size between whole pixels (as a canvas scales a
// button), the nine pieces still meet: no hairline of the backdrop between them.
TEST_F(DrawTest, SlicedPiecesMeetWithoutAGapBetweenPixels) {
    auto sprite = Sprite::FromTexture(SolidTexture(kRed, 30, 30));
    for (const float offset : {0.25f, 0.5f, 0.7f}) {
        SCOPED_TRACE(offset);
        FunctionOverlay overlay(0, [&](DrawContext& context) {
            context.DrawSliced(*sprite, Rect(100 + offset, 100 + offset, 200.4f, 100.6f), {10, 10}, {10, 10}, 1.13f,
                               Color::White());
        });
        Render().AddOverlay(&overlay);
        auto capture = Capture();
        for (int x = 102; x < 298; ++x) ASSERT_EQ(At(*capture, x, 150), kRedBytes) << "column " << x;
        for (int y = 102; y < 198; ++y) ASSERT_EQ(At(*capture, 200, y), kRedBytes) << "row " << y;
        Render().RemoveOverlay(&overlay);
    }
}

// A sprite kept at a size other than its own is drawn from a filtered copy
// once it has kept that size a while; the frames before and after must cover
// the same pixels in the same colour.
TEST_F(DrawTest, ASpriteKeptAtAnotherSizeDrawsTheSameFromItsResizedCopy) {
    SceneObject& object = AddSprite("red", HalfAndHalf(), {1, 0.5f, 0}).Object();
    object.SetLocalScale({1.5f, 0.5f, 1}); // 150 x 50 screen pixels from a 100 x 100 picture
    for (int frame = 0; frame < 20; ++frame) {
        auto capture = Capture();
        ASSERT_NE(capture, nullptr);
        // Centred on screen x 740, y 410: x 665..814, y 385..434; red on the left, green on the right.
        EXPECT_EQ(At(*capture, 670, 410), kRedBytes) << "frame " << frame;
        EXPECT_EQ(At(*capture, 810, 410), kGreenBytes) << "frame " << frame;
        EXPECT_EQ(At(*capture, 700, 386), kRedBytes) << "frame " << frame;
        EXPECT_EQ(At(*capture, 663, 410), kBlueBytes) << "frame " << frame;
        EXPECT_EQ(At(*capture, 816, 410), kBlueBytes) << "frame " << frame;
        EXPECT_EQ(At(*capture, 700, 437), kBlueBytes) << "frame " << frame;
    }
}

// A region of one colour stretched (the middle of a sliced panel) is drawn
// as a fill at once, with the bytes the renderer's own copy of it gives at
// its own size, over the rectangle its resized copy would cover; nothing is
// resampled for it, and the rest of its sheet does not count. Soft pixels
// drawn unmodulated, which the renderer blends by a rounding of its own, keep
// their resized copy.
TEST_F(DrawTest, AStretchedRegionOfOneColourIsAFillOfTheSameBytes) {
    struct Case {
        const char* name;
        Color pixel, tint;
        float colorAmount; // 1: no material
        bool fill;
    };
    const Color soft = Color::FromBytes(200, 90, 40, 128);
    const Case cases[] = {
        {"opaque, tinted", Color::White(), Color::FromBytes(255, 252, 246), 1, true},
        {"opaque, untinted", Color::FromBytes(200, 90, 40), Color::White(), 1, true},
        {"faded and tinted", Color::FromBytes(200, 90, 40), Color::FromBytes(120, 255, 200, 150), 1, true},
        {"opaque, between grey and colour", Color::FromBytes(200, 90, 40), Color::White(), 0.4f, true},
        {"soft and faded", soft, Color::FromBytes(255, 255, 255, 150), 1, true},
        {"soft and tinted", soft, Color::FromBytes(255, 250, 255), 1, true},
        {"soft, unmodulated", soft, Color::White(), 1, false},
        {"clear", Color::Clear(), Color::White(), 1, false},
    };
    Render().SetRecordCalls(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = SolidTexture(c.pixel, 32, 16);
        for (int y = 0; y < 16; ++y) sheet->SetPixel(20 + y % 8, y, kGreen); // the sheet itself is not uniform
        sheet->Apply();
        auto piece = Sprite::Create("piece", sheet, {0, 0, 16, 16}, {0.5f, 0.5f});
        auto material = Material::Create("grey");
        material->SetFloat("_Gray", c.colorAmount);
        const Material* drawnWith = c.colorAmount < 1 ? material.get() : nullptr;
        FunctionOverlay overlay(0, [&](DrawContext& context) {
            context.DrawSprite(*piece, Rect(100, 100, 16, 16), c.tint, drawnWith);
            context.DrawSprite(*piece, Rect(300.4f, 200, 832, 312), c.tint, drawnWith);
        });
        Render().AddOverlay(&overlay);
        int copies = 0;
        std::shared_ptr<Texture> capture;
        for (int frame = 0; frame < 30; ++frame) {
            Render().WaitForWork(1);
            Step();
            copies += Render().LastFrameStats().resizedCopies;
            capture = Capture();
        }
        const Rgba own = At(*capture, 108, 108);
        for (const auto& [x, y] : {std::pair{301, 201}, {700, 350}, {1131, 511}}) {
            EXPECT_EQ(At(*capture, x, y), own) << x << "," << y;
        }
        EXPECT_EQ(At(*capture, 299, 350), kBlueBytes) << "left of it";
        EXPECT_EQ(At(*capture, 1132, 350), kBlueBytes) << "right of it";
        EXPECT_EQ(At(*capture, 700, 512), kBlueBytes) << "above it";
        const auto& calls = Render().LastFrameCalls();
        const bool filled = std::any_of(calls.begin(), calls.end(), [](const DrawCall& call) {
            return call.kind == DrawCall::Kind::Fill && call.width == 832 && call.height == 312;
        });
        EXPECT_EQ(filled, c.fill);
        if (c.fill) {
            EXPECT_EQ(copies, 0);
        }
        Render().RemoveOverlay(&overlay);
    }
}

// A mirrored sprite, at its own size or another, is drawn from a mirrored
// copy once it has kept its size a while: a plain copy instead of the
// renderer's flipping path, showing the same pixels.
TEST_F(DrawTest, AMirroredSpriteKeptAWhileIsDrawnFromAMirroredCopyShowingTheSame) {
    struct Case {
        const char* name;
        Vec3 scale;
        bool flipY;
    };
    const Case cases[] = {
        {"mirrored at its own size", {-1, 1, 1}, false},
        {"mirrored and resized", {-1.5f, 0.5f, 1}, false},
        {"upside down", {1, 1, 1}, true},
    };
    Render().SetRecordCalls(true);
    for (const Case& c : cases) {
        auto texture = HalfAndHalf();
        for (int x = 0; x < 100; ++x) texture->SetPixel(x, 0, kGreen); // the top row shows turning upside down
        texture->Apply();
        SpriteRenderer& sprite = AddSprite(c.name, texture, {0, 0, 0});
        sprite.Object().SetLocalScale(c.scale);
        sprite.flipY = c.flipY;
        auto first = Capture();
        Step();
        ASSERT_EQ(Render().LastFrameCalls().size(), 1u) << c.name;
        EXPECT_TRUE(Render().LastFrameCalls()[0].flipX || Render().LastFrameCalls()[0].flipY) << c.name << ": flipped at first";
        for (int frame = 0; frame < 30; ++frame) {
            Render().WaitForWork(1);
            Step();
        }
        const DrawCall& call = Render().LastFrameCalls()[0];
        EXPECT_FALSE(call.flipX || call.flipY) << c.name << ": a plain copy by now";
        EXPECT_EQ(call.mirrored, c.flipY ? 2 : 1) << c.name;
        auto later = Capture();
        int differing = 0;
        for (int y = 300; y < 420; ++y) {
            for (int x = 560; x < 720; ++x) {
                // Resized, the two columns where red meets green are filtered by the resampler, not the renderer.
                if (c.scale.y != 1 && std::abs(x - 640) <= 1) continue;
                differing += Near(At(*first, x, y), At(*later, x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        sprite.Object().SetActive(false);
    }
}

// A scene's first frame asks for the copies of the big sprites it draws
// stretched, so they come as soon as they are resampled instead of after the
// sprite has kept its size a while; small ones (particles) keep the rule, and
// so does a big canvas being painted, which would be resampled at every stroke.
TEST_F(DrawTest, AScenesFirstFrameAsksForTheCopiesOfItsBigStretchedSprites) {
    Render().SetRecordCalls(true);
    AddSprite("big", HalfAndHalf(), {-2, 0, 0}).Object().SetLocalScale({2.5f, 1.5f, 1});
    AddSprite("small", HalfAndHalf(), {2, 0, 0}).Object().SetLocalScale({0.6f, 0.5f, 1});
    auto canvas = HalfAndHalf();
    AddSprite("canvas", canvas, {0, 2, 0}).Object().SetLocalScale({2.5f, 1.5f, 1});
    Step();
    int copiesWhilePainted = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (frame % 2 == 0) { // a stroke every other frame
            canvas->SetPixel(frame, 10, kBlue);
            canvas->Apply();
        }
        Render().WaitForWork(1);
        Step();
        copiesWhilePainted += Render().LastFrameStats().resizedCopies;
    }
    const auto& calls = Render().LastFrameCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].filtered) << "the big one from its copy";
    EXPECT_EQ(calls[0].pictureWidth, 250);
    EXPECT_TRUE(calls[1].filtered) << "the small one still stretched";
    EXPECT_TRUE(calls[2].filtered) << "the painted canvas still stretched";
    EXPECT_EQ(copiesWhilePainted, 1) << "the big one's only";
}

// Resampling a big sprite costs tens of milliseconds, so only a size that is
// kept earns a copy: a sprite held still gets one, once; one that grows a
// little every other frame (a slow pulse) and a canvas painted every frame are
// stretched by the renderer and get none until they come to rest.
TEST_F(DrawTest, OnlyASizeKeptAWhileIsResampled) {
    SceneObject& steady = AddSprite("steady", HalfAndHalf(), {-3, 0, 0}).Object();
    steady.SetLocalScale({1.5f, 0.5f, 1});
    SceneObject& pulse = AddSprite("pulse", HalfAndHalf(), {0, 0, 0}).Object();
    auto canvas = HalfAndHalf();
    AddSprite("canvas", canvas, {3, 0, 0}).Object().SetLocalScale({0.7f, 0.7f, 1});
    std::vector<int> copiedAt;
    for (int frame = 0; frame < 150; ++frame) {
        const float grown = 1.0f + 0.01f * static_cast<float>(frame / 2); // a new size every other frame
        pulse.SetLocalScale({grown, grown, 1});
        if (frame < 80) {
            canvas->SetPixel(frame, 10, kBlue); // painted stroke by stroke
            canvas->Apply();
        }
        Step();
        for (int copy = 0; copy < Render().LastFrameStats().resizedCopies; ++copy) copiedAt.push_back(frame);
    }
    ASSERT_EQ(copiedAt.size(), 2u) << "the still sprite and the canvas at rest, once each; the pulse never";
    EXPECT_LT(copiedAt[0], 30);
    EXPECT_GT(copiedAt[1], 80) << "not while it is being painted";
    EXPECT_LT(copiedAt[1], 110);
}

// A sheet with many sprites drawn scaled keeps a copy for each: none of them
// pushes another out, to be resampled again a few frames later.
TEST_F(DrawTest, EverySpriteOfASheetDrawnScaledKeepsItsCopy) {
    auto sheet = HalfAndHalf();
    sheet->SetPixel(0, 0, kBlue); // in every piece, so none is of one colour (that would be a fill)
    sheet->Apply();
    constexpr int kSprites = 12;
    for (int i = 0; i < kSprites; ++i) {
        auto& renderer = AddSprite("piece" + std::to_string(i), nullptr, {-5.5f + static_cast<float>(i), 0, 0});
        renderer.sprite = Sprite::Create("piece", sheet, {0, 0, 10 + i, 50}, {0.5f, 0.5f});
        renderer.Object().SetLocalScale({2.5f, 1.5f, 1});
    }
    int copies = 0;
    for (int frame = 0; frame < 80; ++frame) {
        Step();
        copies += Render().LastFrameStats().resizedCopies;
    }
    EXPECT_EQ(copies, kSprites);
}

// Big sprites all drawn scaled at once: the regions waiting for the resizer
// and the copies not yet uploaded count in the 16 MB with the uploaded ones,
// so the copies never hold more, however many wait.
TEST_F(DrawTest, ResizedCopiesOnTheirWayCountInTheBudget) {
    constexpr size_t kBudget = size_t{16} << 20;
    for (int i = 0; i < 10; ++i) {
        // 4 MB a picture, drawn at a little over its size: each copy needs 4 MB of region and 4 MB of copy.
        auto picture = SolidTexture(kRed, 1000, 1000);
        picture->SetPixel(0, 0, kGreen); // not of one colour, which would be a fill
        picture->Apply();
        auto& renderer = AddSprite("big" + std::to_string(i), picture, {0, 0, 0});
        renderer.Object().SetLocalScale({1.01f, 1.01f, 1});
    }
    size_t most = 0;
    int copies = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        most = std::max(most, Render().LastFrameStats().resizedBytes);
        copies += Render().LastFrameStats().resizedCopies;
    }
    EXPECT_LE(most, kBudget);
    EXPECT_GE(copies, 1) << "copies still come, as many as fit";
}

// Sheets are bled when they are decoded, off the frame, and marked so their
// first upload skips the pass: they must draw exactly as if bled at that upload.
// The mark holds only for the pixels it was given.
TEST_F(DrawTest, APictureBledBeforeItsUploadDrawsExactlyAsOneBledAtIt) {
    // Taller than an upload band; holes, stripes and transparent rows across the
    // bands' edges (rows 63 and 64), stored black as decoded pictures store them.
    auto picture = [] {
        auto texture = Texture::Create("sheet", 60, 150);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool clear = (x / 7 + y / 5) % 3 == 0 || (y >= 62 && y <= 65 && x % 9 != 0);
                if (!clear) texture->SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y),
                                                                     static_cast<uint8_t>(255 - x * 4)));
            }
        }
        texture->Apply();
        return texture;
    };
    // Stretched, so the filter reads the transparent pixels' colour too.
    auto draw = [&](std::shared_ptr<Texture> texture) {
        auto& sprite = AddSprite("sheet", std::move(texture), {0, 0, 0});
        sprite.Object().SetLocalScale({3.3f, 3.3f, 1});
        sprite.Object().SetLocalEulerAngles({0, 0, 17});
        auto capture = Capture();
        DestroyNow(&sprite.Object());
        return capture;
    };
    auto differing = [](const Texture& a, const Texture& b) {
        int count = 0;
        for (size_t i = 0; i < a.Pixels().pixels.size(); i += 4) {
            count += !std::equal(&a.Pixels().pixels[i], &a.Pixels().pixels[i] + 4, &b.Pixels().pixels[i]);
        }
        return count;
    };
    const auto bledAtUpload = draw(picture());
    ASSERT_NE(bledAtUpload, nullptr);

    auto early = picture();
    BleedIntoTransparent(early->MutablePixels());
    early->MarkBled();
    const auto unbled = picture();
    int recoloured = 0;
    for (size_t i = 0; i < unbled->Pixels().pixels.size(); i += 4) {
        const uint8_t* before = &unbled->Pixels().pixels[i];
        const uint8_t* after = &early->Pixels().pixels[i];
        ASSERT_EQ(before[3], after[3]) << "pixel " << i / 4;
        if (before[3] != 0) ASSERT_TRUE(std::equal(before, before + 4, after)) << "visible pixel " << i / 4;
        else recoloured += !std::equal(before, before + 3, after);
    }
    EXPECT_GT(recoloured, 0);
    EXPECT_EQ(differing(*draw(early), *bledAtUpload), 0);

    auto markedOnly = picture();
    markedOnly->MarkBled();
    EXPECT_GT(differing(*draw(markedOnly), *bledAtUpload), 0) << "the marked upload skips the pass, so the edges show it";
    auto changedAfter = picture();
    changedAfter->MarkBled();
    changedAfter->Apply();
    EXPECT_EQ(differing(*draw(changedAfter), *bledAtUpload), 0) << "pixels changed after the mark are bled as usual";
}

// A gradient, so a pixel out of place or blended with what lies under shows.
std::shared_ptr<Texture> Gradient() {
    auto texture = SolidTexture(Color::White());
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) texture->SetPixel(x, y, Color::FromBytes(2 * x, 2 * y, 128));
    }
    texture->Apply();
    return texture;
}

// Opaque pictures drawn upright and unfaded go to the renderer as copies, not
// blends, and must show exactly what blending them showed: their own pixels
// (tinted where tinted). Anything with a soft pixel, a fade or a turn still blends.
TEST_F(DrawTest, OpaquePicturesAreCopiedWithoutBlendingAndShowTheSamePixels) {
    auto gradient = Gradient();
    auto soft = Gradient();
    soft->SetPixel(99, 99, Color(1, 1, 1, 0.5f));
    soft->Apply();
    // A sheet whose left half is opaque and right half clear: a sprite of its left half is opaque.
    auto sheet = Gradient();
    for (int y = 0; y < 100; ++y) {
        for (int x = 50; x < 100; ++x) sheet->SetPixel(x, y, Color::Clear());
    }
    sheet->Apply();
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        PixelRect rect;
        Color tint;
        float turn;
        bool blended;
    };
    const Case cases[] = {
        {"opaque", gradient, {0, 0, 100, 100}, Color::White(), 0, false},
        {"opaque and tinted", gradient, {0, 0, 100, 100}, Color(1, 0.5f, 0.25f), 0, false},
        {"the opaque half of a sheet", sheet, {0, 0, 50, 100}, Color::White(), 0, false},
        {"the whole sheet", sheet, {0, 0, 100, 100}, Color::White(), 0, true},
        {"one soft pixel", soft, {0, 0, 100, 100}, Color::White(), 0, true},
        {"faded", gradient, {0, 0, 100, 100}, Color(1, 1, 1, 0.5f), 0, true},
        {"turned", gradient, {0, 0, 100, 100}, Color::White(), 30, true},
    };
    auto& sprite = AddSprite("picture", nullptr, {0, 0, 0});
    Render().SetRecordCalls(true);
    for (const Case& c : cases) {
        sprite.sprite = Sprite::Create("picture", c.texture, c.rect, {0.5f, 0.5f});
        sprite.SetColor(c.tint);
        sprite.Object().SetLocalEulerAngles({0, 0, c.turn});
        Step();
        ASSERT_EQ(Render().LastFrameCalls().size(), 1u) << c.name;
        EXPECT_EQ(Render().LastFrameCalls()[0].blended, c.blended) << c.name;
        if (c.blended) continue;
        auto capture = Capture();
        const int left = 640 - c.rect.width / 2, top = 360 + c.rect.height / 2; // the sprite's top-left pixel on screen
        int differing = 0;
        for (int y = 0; y < c.rect.height; ++y) {
            for (int x = 0; x < c.rect.width; ++x) {
                const Color p = c.texture->GetPixel(x, y);
                const Rgba expected = Bytes({p.r * c.tint.r, p.g * c.tint.g, p.b * c.tint.b, 1});
                if (!Near(At(*capture, left + x, top - 1 - y), expected, 1)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_EQ(At(*capture, left - 1, 360), kBlueBytes) << c.name << ": nothing drawn beside it";
        EXPECT_EQ(At(*capture, left + c.rect.width, 360), kBlueBytes) << c.name << ": nothing drawn beside it";
    }
}

// A turn too small to move a corner by half a pixel is drawn upright (a turned
// blit is the software renderer's slowest); a turn that shows stays a turn.
TEST_F(DrawTest, TurnsTooSmallToMoveACornerByHalfAPixelAreDrawnUpright) {
    auto& sprite = AddSprite("picture", Gradient(), {0, 0, 0});
    Render().SetRecordCalls(true);
    struct Case {
        float degrees, scale;
        bool turned;
    };
    // Half the diagonal of 100 x 100 pixels is 70.7: half a pixel there is 0.405 degrees.
    const Case cases[] = {{0.3f, 1, false}, {-0.3f, 1, false}, {0.5f, 1, true}, {0.3f, 2, true}, {5, 1, true}};
    for (const Case& c : cases) {
        sprite.Object().SetLocalEulerAngles({0, 0, c.degrees});
        sprite.Object().SetLocalScale({c.scale, c.scale, 1});
        Step();
        ASSERT_EQ(Render().LastFrameCalls().size(), 1u);
        EXPECT_EQ(Render().LastFrameCalls()[0].angle != 0, c.turned) << c.degrees << " degrees at scale " << c.scale;
    }
    sprite.Object().SetLocalScale({1, 1, 1});
    sprite.Object().SetLocalEulerAngles({0, 0, 0.3f});
    auto snapped = Capture();
    sprite.Object().SetLocalEulerAngles({0, 0, 0});
    auto upright = Capture();
    // At most a pixel aside, where the turned corners round the other way: the gradient steps by 2 a pixel.
    for (int y = 300; y < 420; y += 3) {
        for (int x = 580; x < 700; x += 3) ASSERT_TRUE(Near(At(*snapped, x, y), At(*upright, x, y), 2)) << x << "," << y;
    }
}

} // namespace

namespace {

class FocusTest : public salon_test::RenderTest {};

TEST_F(FocusTest, TheWindowComingBackToTheFrontIsRaisedOnceAtTheNextFrame) {
    int raised = 0;
    Render().focusGained.Add([&raised] { ++raised; });
    window->PumpEvents(); // whatever the system said when the window opened
    Step(1);
    raised = 0;
    for (const bool appForeground : {false, true}) {
        window->SimulateFocusGained(appForeground);
        window->PumpEvents();
        EXPECT_EQ(raised, 0) << "not before the frame";
        Step(1);
        EXPECT_EQ(raised, 1) << (appForeground ? "app foreground" : "window focus");
        Step(2);
        EXPECT_EQ(raised, 1) << "once per return";
        raised = 0;
    }
    Render().Attach(nullptr);
    Step(1);
    EXPECT_EQ(raised, 0) << "without a window nothing comes back";
}

} // namespace

namespace {

// An ellipse of varied colours: opaque inside, a soft rim, clear around it
// (the shape of a lock of hair).
std::shared_ptr<Texture> SoftEllipse(int width, int height) {
    auto texture = Texture::Create("ellipse", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f - width * 0.5f) / (width * 0.5f), dy = (y + 0.5f - height * 0.5f) / (height * 0.5f);
            const float edge = (1 - std::sqrt(dx * dx + dy * dy)) * 12; // about 10 pixels of soft rim
            const float alpha = std::clamp(edge, 0.0f, 1.0f);
            texture->SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(200 - y),
                                                     static_cast<uint8_t>((x * y) % 251), static_cast<uint8_t>(alpha * 255)));
        }
    }
    texture->Apply();
    return texture;
}

// An opaque sprite over the whole screen hides everything under it, which is
// then not drawn at all; one that lets anything through hides nothing.
TEST_F(DrawTest, WhatAnOpaqueSpriteOverTheWholeScreenHidesIsNotDrawn) {
    AddSprite("under", Gradient(), {0, 0, 0}, -1);
    // Pictures of varied colours: a stretched picture of one colour is drawn as a
    // fill, with no texture to tell it by.
    auto soft = Gradient();
    soft->SetPixel(50, 50, Color(0, 1, 0, 0.5f));
    soft->Apply();
    Material grey;
    grey.SetFloat("_Gray", 0.5f);
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        float scale;
        float turn;
        Color tint;
        const Material* material;
        bool hides;
    };
    // A 100-pixel picture: at 13 times it covers the 1280 pixels with 10 to spare each side, at 12.8 with none.
    const Case cases[] = {
        {"opaque over all of it", Gradient(), 13, 0, Color::White(), nullptr, true},
        {"opaque and tinted", Gradient(), 13, 0, Color(1, 0.5f, 0.5f), nullptr, true},
        {"without a pixel to spare", Gradient(), 12.8f, 0, Color::White(), nullptr, false},
        {"with a soft pixel", soft, 13, 0, Color::White(), nullptr, false},
        {"faded", Gradient(), 13, 0, Color(1, 1, 1, 0.99f), nullptr, false},
        {"turned", Gradient(), 16, 10, Color::White(), nullptr, false},
        {"partly grey", Gradient(), 13, 0, Color::White(), &grey, false},
    };
    Render().SetRecordCalls(true);
    for (const Case& c : cases) {
        auto& top = AddSprite(c.name, c.texture, {0, 0, 0}, 1);
        top.Object().SetLocalScale({c.scale, c.scale, 1});
        top.Object().SetLocalEulerAngles({0, 0, c.turn});
        top.SetColor(c.tint);
        if (c.material != nullptr) top.material = std::make_shared<Material>(*c.material);
        Step();
        const auto& calls = Render().LastFrameCalls();
        const bool underDrawn = std::any_of(calls.begin(), calls.end(), [&](const DrawCall& call) {
            return call.texture != nullptr && call.texture != c.texture.get();
        });
        EXPECT_EQ(underDrawn, !c.hides) << c.name;
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const DrawCall& call) { return call.texture == c.texture.get(); }))
            << c.name << ": the sprite on top is drawn";
        engine::Destroy(&top.Object());
        Step();
    }
}

// A tinted or faded picture kept a while is drawn in pieces (the clear parts
// left out, the opaque ones copied with the tint), and every pixel of the
// screen must come out as it did when it was drawn whole: over a backdrop of
// varied colours, placed between pixels, enlarged through its resized copy
// and mirrored through its mirrored one.
TEST_F(DrawTest, TintedPicturesDrawnInPiecesShowExactlyWhatTheyShowedWhole) {
    auto backdrop = Texture::Create("backdrop", 900, 600);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 900; ++x) {
            backdrop->SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5),
                                                      static_cast<uint8_t>(x ^ y)));
        }
    }
    backdrop->Apply();
    AddSprite("backdrop", backdrop, {0, 0, 0}, -1);
    struct Case {
        const char* name;
        Color tint;
        Vec3 at;
        float scale;
        bool mirrored;
    };
    const Case cases[] = {
        {"tinted", Color::FromBytes(255, 219, 114), {0, 0, 0}, 1, false},
        {"between pixels", Color::FromBytes(255, 219, 114), {0.00671f, 0.00337f, 0}, 1, false},
        {"tinted and faded", Color(0.5f, 0.7f, 1, 0.7f), {0.0041f, 0, 0}, 1, false},
        {"enlarged", Color::FromBytes(194, 65, 122), {0, 0, 0}, 1.5f, false},
        {"mirrored", Color::FromBytes(255, 219, 114), {-0.3f, 0.1f, 0}, 1, true},
    };
    Render().SetRecordCalls(true);
    for (const Case& c : cases) {
        const auto picture = SoftEllipse(240, 180);
        auto& sprite = AddSprite(c.name, picture, c.at);
        sprite.SetColor(c.tint);
        sprite.flipX = c.mirrored;
        sprite.Object().SetLocalScale({c.scale, c.scale, 1});
        std::shared_ptr<Texture> whole, pieces;
        std::vector<DrawCall> piecesDrawn;
        for (int frame = 0; frame < 100 && pieces == nullptr; ++frame) {
            Step();
            std::vector<DrawCall> mine;
            for (const DrawCall& call : Render().LastFrameCalls()) {
                if (call.texture == picture.get()) mine.push_back(call);
            }
            ASSERT_FALSE(mine.empty()) << c.name;
            // Until its resized or mirrored copy is there, the sprite is stretched or flipped by SDL.
            if (mine[0].filtered || mine[0].flipX) continue;
            if (mine.size() == 1 && whole == nullptr) whole = Capture();
            if (mine.size() > 1) {
                pieces = Capture();
                piecesDrawn = mine;
            }
        }
        ASSERT_NE(whole, nullptr) << c.name << ": never drawn whole from its final picture";
        ASSERT_NE(pieces, nullptr) << c.name << ": never drawn in pieces";
        int differing = 0;
        for (size_t i = 0; i < whole->Pixels().pixels.size(); i += 4) {
            differing += !std::equal(&whole->Pixels().pixels[i], &whole->Pixels().pixels[i] + 4, &pieces->Pixels().pixels[i]);
        }
        EXPECT_EQ(differing, 0) << c.name;
        double area = 0;
        int copied = 0;
        for (const DrawCall& piece : piecesDrawn) {
            area += static_cast<double>(piece.width) * piece.height;
            copied += piece.blended ? 0 : 1;
        }
        EXPECT_LT(area, 0.9 * piecesDrawn[0].pictureWidth * piecesDrawn[0].pictureHeight) << c.name << ": the clear corners are drawn";
        EXPECT_EQ(copied > 0, c.tint.a == 1) << c.name << ": opaque pieces are copied unless faded";
        engine::Destroy(&sprite.Object());
        Step();
    }
}

// The pieces of a picture: every visible pixel in exactly one, the opaque
// pieces only over opaque pixels, nothing over a clear band.
TEST(AlphaSpansTest, EveryVisiblePixelIsInOnePieceAndOpaquePiecesHoldOnlyOpaquePixels) {
    const auto ellipse = SoftEllipse(300, 70);
    auto stripes = Texture::Create("stripes", 300, 70);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int a = (x / 5) % 3 == 0 ? 0 : (x / 5) % 3 == 1 ? 255 : 128; // runs too short to keep apart
            stripes->SetPixel(x, y, Color::FromBytes(1, 2, 3, static_cast<uint8_t>(y < 20 ? 0 : a)));
        }
    }
    stripes->Apply();
    const auto opaque = SolidTexture(Color::FromBytes(255, 0, 0), 300, 70);
    struct Case {
        const char* name;
        std::shared_ptr<Texture> picture;
        PixelRect rect;
    };
    const Case cases[] = {
        {"soft ellipse", ellipse, {0, 0, 300, 70}},
        {"part of it", ellipse, {37, 5, 200, 41}},
        {"short stripes", stripes, {0, 0, 300, 70}},
        {"opaque", opaque, {0, 0, 300, 70}},
        {"clear", Texture::Create("clear", 300, 70), {0, 0, 300, 70}},
    };
    for (const Case& c : cases) {
        const Image& image = c.picture->Pixels();
        const AlphaSpans spans = SpansOf(image, c.rect);
        std::vector<int> cover(static_cast<size_t>(c.rect.width) * c.rect.height, 0);
        for (const AlphaSpans::Span& span : spans.spans) {
            ASSERT_TRUE(span.x >= 0 && span.y >= 0 && span.x + span.width <= c.rect.width &&
                        span.y + span.height <= c.rect.height && span.width > 0 && span.height > 0)
                << c.name;
            for (int y = span.y; y < span.y + span.height; ++y) {
                for (int x = span.x; x < span.x + span.width; ++x) {
                    ++cover[static_cast<size_t>(y) * c.rect.width + x];
                    const uint8_t a = image.pixels[((static_cast<size_t>(c.rect.y + y)) * image.width + c.rect.x + x) * 4 + 3];
                    if (span.kind == AlphaSpans::Kind::Solid) {
                        ASSERT_EQ(a, 255) << c.name << " at " << x << "," << y;
                    }
                }
            }
        }
        int uncovered = 0, twice = 0;
        for (int y = 0; y < c.rect.height; ++y) {
            for (int x = 0; x < c.rect.width; ++x) {
                const int n = cover[static_cast<size_t>(y) * c.rect.width + x];
                const uint8_t a = image.pixels[((static_cast<size_t>(c.rect.y + y)) * image.width + c.rect.x + x) * 4 + 3];
                uncovered += a != 0 && n == 0;
                twice += n > 1;
            }
        }
        EXPECT_EQ(uncovered, 0) << c.name;
        EXPECT_EQ(twice, 0) << c.name;
        for (const AlphaSpans::Span& span : spans.spans) {
            if (span.kind == AlphaSpans::Kind::Solid) {
                EXPECT_GE(span.width, kMinSpan) << c.name << ": an opaque piece too narrow to pay for its draw";
            }
        }
    }
    EXPECT_TRUE(SpansOf(Texture::Create("clear", 300, 70)->Pixels(), {0, 0, 300, 70}).spans.empty());
    const AlphaSpans whole = SpansOf(opaque->Pixels(), {0, 0, 300, 70});
    EXPECT_TRUE(std::all_of(whole.spans.begin(), whole.spans.end(),
                            [](const AlphaSpans::Span& s) { return s.kind == AlphaSpans::Kind::Solid && s.width == 300; }));
}

} // namespace
