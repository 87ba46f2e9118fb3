/*
 * Checks brush painting pixel by pixel against a source texture whose colour and alpha vary. The
 * fixture configures a painter on an object at the world origin, then initialises it; tests aim
 * strokes in world units through ScreenOf and read back the canvas and its coverage. The 200x100
 * canvas has 100 pixels per unit, so local (x, y) falls on pixel (100 + 100x, 50 - 100y). Two
 * cases stand apart from that fixture: a painter with no source texture, and a painted canvas
 * captured from the rendered screen.
 */
#include "InteractionFixture.h"

#include "../render/RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/interaction/BrushPainter.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using salon_test::Bytes;
using salon_test::Rgba;

namespace {

// 200x100 pixels of changing colour and alpha, so a wrong pixel shows.
std::shared_ptr<Texture> Lipstick() {
    auto texture = Texture::Create("lipstick_2", 200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Alpha runs from 120 to 249, never 0, so a fully painted pixel cannot be mistaken for
            // an unpainted one.
            texture->SetPixel(x, y, Color::FromBytes(x, y * 2, 255 - x, 120 + (x + y) % 130));
        }
    }
    texture->Apply();
    return texture;
}

class BrushPainterTest : public salon_test::InteractionTest {
protected:
    BrushPainter& painter = SceneNow().CreateObject("canvas").AddComponent<BrushPainter>();
    std::shared_ptr<Texture> source = Lipstick();

    void SetUp() override {
        painter.brushSize = 20;
        painter.hardness = 0.5f;
        painter.sourceTexture = source;
        // The source must be set before Init: a painter without one stays uninitialised, as
        // WithoutASourceItLogsOneLineAndPaintsNothing shows.
        painter.Init();
        painter.Reset();
        ASSERT_TRUE(painter.IsInitialized());
    }

    Rgba Canvas(int x, int y) const { return Bytes(painter.Canvas()->GetPixel(x, y)); }
    Rgba Source(int x, int y) const { return Bytes(source->GetPixel(x, y)); }

    // Every pixel: the source's where fully painted, transparent where not
    // painted, the source's colour at a lower alpha in between.
    void ExpectSourceShowsThroughCoverage() const {
        // Counts guard against an empty pass: a canvas with nothing painted would satisfy the
        // checks in the loop.
        int full = 0, soft = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                const float c = painter.CoverageAt(x, y);
                const Rgba got = Canvas(x, y), want = Source(x, y);
                if (c <= 0) {
                    ASSERT_EQ(got.a, 0) << x << "," << y;
                } else {
                    ASSERT_EQ((Rgba{got.r, got.g, got.b, 0}), (Rgba{want.r, want.g, want.b, 0})) << x << "," << y;
                    // One byte step of slack covers the rounding of coverage times source alpha.
                    ASSERT_NEAR(got.a, c * static_cast<float>(want.a), 1.0) << x << "," << y;
                    (c >= 1 ? full : soft) += 1;
                }
            }
        }
        EXPECT_GT(full, 0);
        EXPECT_GT(soft, 0) << "the brush has a soft edge";
    }
};

TEST_F(BrushPainterTest, PaintedPixelsAreTheSourcesAndTheRestIsTransparent) {
    EXPECT_EQ(painter.Canvas()->Width(), 200);
    EXPECT_EQ(painter.Canvas()->Height(), 100);
    painter.DrawAt(ScreenOf({0, 0})); // the canvas's centre pixel (100, 50)
    EXPECT_EQ(Canvas(100, 50), Source(100, 50));
    // A brush of size 20 reaches 10 pixels from its centre, and hardness 0.5 keeps about the inner
    // half solid: 4 pixels out is full, 7 is on the rim, 11 is outside.
    EXPECT_EQ(Canvas(104, 50), Source(104, 50)) << "inside the brush's hard core";
    EXPECT_EQ(Canvas(111, 50).a, 0) << "beyond the brush";
    EXPECT_GT(Canvas(107, 50).a, 0);
    EXPECT_LT(Canvas(107, 50).a, Source(107, 50).a) << "the soft rim";
    ExpectSourceShowsThroughCoverage();

    painter.Reset();
    // The sampled columns include 98 and 105, which the dab around column 100 had covered.
    for (int x = 0; x < 200; x += 7) EXPECT_EQ(Canvas(x, 50).a, 0);
}

TEST_F(BrushPainterTest, DrawsOfOneStrokeJoinAndEndLineSeparatesStrokes) {
    painter.DrawAt(ScreenOf({-0.6f, 0.1f}));
    painter.DrawAt(ScreenOf({0.6f, -0.1f})); // 120 pixels away in one move
    for (int x = 40; x <= 160; x += 5) {
        // The stroke runs from pixel (40, 40) to (160, 60), since rows fall as world y rises. At x
        // = 100 this gives 40 + 60 * 20 / 120 = 50.
        const int y = static_cast<int>(std::lround(50 - 10 + (x - 40) * 20.0 / 120)); // along the line
        EXPECT_EQ(painter.CoverageAt(x, y), 1.0f) << "no gap at x " << x;
    }
    ExpectSourceShowsThroughCoverage();

    painter.Reset();
    painter.DrawAt(ScreenOf({-0.6f, 0}));
    painter.EndLine();
    painter.DrawAt(ScreenOf({0.6f, 0}));
    EXPECT_EQ(painter.CoverageAt(40, 50), 1.0f);
    EXPECT_EQ(painter.CoverageAt(160, 50), 1.0f);
    EXPECT_EQ(painter.CoverageAt(100, 50), 0.0f) << "a new stroke does not join the last one";
}

TEST_F(BrushPainterTest, ScreenPointsGoThroughTheObjectsTransform) {
    // Using the position but not the scale would put the stroke at pixel (0, 0), so the test needs
    // both.
    painter.Object().SetPosition({1, 0.5f, 0});
    painter.Object().SetLocalScale({2, 2, 1});
    // World (0, 1) is local (-0.5, 0.25): canvas pixel (50, 25).
    painter.DrawAt(ScreenOf({0, 1}));
    EXPECT_EQ(painter.CoverageAt(50, 25), 1.0f);
    EXPECT_EQ(painter.CoverageAt(100, 50), 0.0f);
}

TEST(BrushPainterInput, WithoutASourceItLogsOneLineAndPaintsNothing) {
    ManualClock clock;
    Engine engine(clock);
    auto& painter = engine.CreateObject("canvas").AddComponent<BrushPainter>();
    // Capture starts before Init, so the single expected line covers Init, Reset, all five draws
    // and EndLine together.
    LogCapture log;
    painter.Init();
    painter.Reset();
    for (int i = 0; i < 5; ++i) painter.DrawAt({640, 360});
    painter.EndLine();
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("no source texture"));
    EXPECT_FALSE(painter.IsInitialized());
    EXPECT_EQ(painter.GetComponent<SpriteRenderer>(), nullptr);
}

class BrushPainterDrawTest : public salon_test::RenderTest {};

TEST_F(BrushPainterDrawTest, TheCanvasIsDrawnAsASpriteAtItsObjectsPlace) {
    auto& object = SceneNow().CreateObject("canvas");
    object.SetPosition({2, 1, 0});
    auto& painter = object.AddComponent<BrushPainter>();
    painter.sourceTexture = salon_test::SolidTexture(kRed, 200, 200);
    painter.brushSize = 40;
    painter.Init();
    const Vec2 centre{640 + 200, 360 + 100};
    painter.DrawAt(centre);
    Step(1);
    auto capture = Render().CaptureScreen();
    // The brush reaches 20 pixels from (840, 460). Pixel (870, 460) is 30 away but still on the
    // canvas, which spans x 740 to 940; (640, 360) lies off it.
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(At(*capture, 840, 460), Bytes(kRed));
    EXPECT_EQ(At(*capture, 870, 460), Bytes(kBlue)) << "unpainted canvas is transparent";
    EXPECT_EQ(At(*capture, 640, 360), Bytes(kBlue));
}

} // namespace
