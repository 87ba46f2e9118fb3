/*
 * Draws UI canvases into a headless window and checks the captured pixels or, where pixels would
 * not tell enough, the renderer's recorded draw calls and byte counts. The fixture opens the
 * window, attaches it to the engine's render system and adds a camera before a test body runs; a
 * test then builds its boxes, steps the engine and captures through that camera. Expected
 * positions come from the window's centre plus canvas units times the window's scale, with y
 * counted upwards.
 */
#include "ScrollFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>
#include <optional>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

// The background has no red in it, so the red channel alone tells white text from it, and its
// dimmer blue differs from kBlue.
constexpr Color kBackground = Color::FromBytes(0, 0, 80);
constexpr Color kRed = Color::FromBytes(255, 0, 0);
constexpr Color kBlue = Color::FromBytes(0, 0, 255);
constexpr Color kGreen = Color::FromBytes(0, 255, 0);

std::shared_ptr<Texture> Solid(Color color, int size) {
    auto texture = Texture::Create("solid", size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, color);
    }
    texture->Apply();
    return texture;
}

// The canvas drawn for real, headless, through a main camera that shows 100
// screen pixels per world unit.
class UiRenderTest : public salon_test::UiTest {
protected:
    // These initialisers run after the base class is built, so the base must already hold an
    // engine when OpenWindow asks it for the RenderSystem.
    std::unique_ptr<Window> window = OpenWindow();
    Camera& camera = MakeCamera();

    // A fatal ASSERT cannot be used in a function that returns a value, so a failed Open is
    // recorded and the window is still handed back. The render system gets only a raw pointer: the
    // caller must keep the window alive as long as the engine may draw to it.
    std::unique_ptr<Window> OpenWindow(int width = 1280, int height = 720) {
        auto opened = std::make_unique<Window>();
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        EXPECT_TRUE(opened->Open(settings));
        engine->Get<RenderSystem>().Attach(opened.get());
        return opened;
    }

    Camera& MakeCamera() {
        auto& eye = SceneNow().CreateObject("camera");
        eye.SetPosition({0, 0, -10});
        auto& made = eye.AddComponent<Camera>();
        // Half the view's height in world units: 7.2 units over 720 rows give the 100 pixels per
        // unit. A 360-row window shows 50.
        made.orthographicSize = 3.6f;
        made.backgroundColor = kBackground;
        return made;
    }

    void TearDown() override {
        // The engine goes first because its render system was given a raw pointer to the window.
        engine.reset();
        window.reset();
    }

    // Flips the row so that y counts upwards as canvas positions do: in a 720-row capture y = 0
    // reads row 719 and y = 460 reads row 259.
    static Color At(const Texture& capture, int x, int y) { return capture.GetPixel(x, capture.Height() - 1 - y); }
};

TEST_F(UiRenderTest, CanvasDrawsOverTheWorldAndClipsToTheMask) {
    auto& world = SceneNow().CreateObject("sprite").AddComponent<SpriteRenderer>();
    world.sprite = Sprite::FromTexture(Solid(kRed, 200)); // 2 units: 200 pixels
    // The sprite spans x 540 to 740 and this box 540 to 640, so the sample at 600 has both under
    // it, 700 the sprite alone and 300 neither.
    auto& cover = Box(canvasObject, "cover", {-50, 0}, {100, 200}).AddComponent<Image>();
    cover.color = kBlue;
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    RectTransform::On(*s.viewport).SetAnchoredPosition({400, 0});
    // A clear colour keeps the viewport's own image out of the capture, while its clipping must
    // still work.
    s.viewport->GetComponent<Image>()->color = Color::Clear();
    auto& item = Box(s.content->Object(), "item", {-500, 0}, {100, 100}).AddComponent<Image>();
    item.color = kGreen; // half of it hangs out past the viewport's left edge
    Step();

    const auto capture = camera.CaptureFullScreen();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(At(*capture, 600, 360), kBlue) << "the canvas lies over the world";
    EXPECT_EQ(At(*capture, 700, 360), kRed);
    EXPECT_EQ(At(*capture, 300, 360), kBackground);
    // This sample and the one at 820 lie either side of the viewport's edge, and the item reaches
    // 50 pixels both ways from that edge, so without the clip both would be green.
    EXPECT_EQ(At(*capture, 860, 360), kGreen) << "inside the viewport";
    EXPECT_EQ(At(*capture, 820, 360), kBackground) << "past the viewport's edge the item is clipped";
}

TEST_F(UiRenderTest, TextLandsCentredAndSharp) {
    auto& text = Box(canvasObject, "label", {200, 100}, {400, 120}).AddComponent<Text>();
    text.text = "Play";
    text.fontSize = 48;
    Step();
    const auto capture = camera.CaptureFullScreen();
    ASSERT_NE(capture, nullptr);
    // The bounds start inside out so that the first bright pixel sets all four. With no such pixel
    // maxX stays -1, and the ASSERT below stops the test before centres are worked out from the
    // starting values.
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1, solid = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const Color c = At(*capture, x, y);
            // Skips the background and the faint rims of glyphs, so the bounds follow the solid
            // part of the letters.
            if (c.r < 0.5f) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            if (c.r >= 1 && c.g >= 1) ++solid;
        }
    }
    ASSERT_GE(maxX, 0) << "the text was drawn";
    EXPECT_NEAR((minX + maxX) / 2.0, 640 + 200, 3) << "centred across";
    EXPECT_NEAR((minY + maxY) / 2.0, 360 + 100, 8) << "centred down, give or take the line's descent";
    EXPECT_GT(maxY - minY, 25);
    EXPECT_GT(solid, 100) << "glyph stems drawn at full white, not smeared by resampling";
}

// A page about to open asks for the copies of what it shows stretched: its
// first frame draws from them where an unprepared page's renderer stretches;
// a prepared copy nothing ever draws gives its memory back.
TEST_F(UiRenderTest, APagePreparedAsItOpensDrawsFromItsCopiesAtItsFirstFrame) {
    auto picture = Texture::Create("picture", 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture->SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 4), 0, static_cast<uint8_t>(y * 4)));
        }
    }
    picture->Apply();
    auto& render = engine->Get<RenderSystem>();
    render.SetRecordCalls(true);
    Step(); // past the scene's first frame, which prepares all it draws
    // Stretches the 64x64 picture to 300x200 on a new page, steps one frame and returns the
    // picture's draw call, or nothing if it was not drawn. The wait comes before that frame in
    // both cases, so preparation is what sets the two pages apart.
    auto firstFrame = [&](const char* name, bool prepare, bool shown) {
        SceneObject& page = Box(canvasObject, name, {0, 0}, {400, 300});
        auto& image = Box(page, "picture", {0, 0}, {300, 200}).AddComponent<Image>();
        image.sprite = Sprite::FromTexture(picture);
        page.SetActive(shown);
        if (prepare) {
            page.SetActive(true);
            Canvas::PrepareCopiesOf(page);
            page.SetActive(shown);
        }
        render.WaitForWork(1);
        Step();
        const auto& calls = render.LastFrameCalls();
        // A draw from a resized copy is still expected to be recorded under the source texture, so
        // both cases are found by the same pointer and told apart by the filtered flag.
        const auto found =
            std::find_if(calls.begin(), calls.end(), [&](const DrawCall& c) { return c.texture == picture.get(); });
        const auto drawn = found == calls.end() ? std::optional<DrawCall>() : std::optional<DrawCall>(*found);
        Destroy(&page);
        Step();
        return drawn;
    };
    const auto unprepared = firstFrame("unprepared", false, true);
    ASSERT_TRUE(unprepared.has_value());
    EXPECT_TRUE(unprepared->filtered) << "stretched by the renderer";
    const auto prepared = firstFrame("prepared", true, true);
    ASSERT_TRUE(prepared.has_value());
    EXPECT_FALSE(prepared->filtered) << "drawn from its copy, pixel for pixel";
    EXPECT_EQ(prepared->pictureWidth, 300);
    EXPECT_EQ(prepared->pictureHeight, 200);

    // Prepared at another size and never shown.
    SceneObject& page = Box(canvasObject, "never shown", {0, 0}, {400, 300});
    // The size differs from the 300x200 used above, so this page needs a copy of its own: 250 *
    // 150 * 4 = 150,000 bytes.
    auto& image = Box(page, "picture", {0, 0}, {250, 150}).AddComponent<Image>();
    image.sprite = Sprite::FromTexture(picture);
    Canvas::PrepareCopiesOf(page);
    // Hidden before the next Step, so no frame draws the copy just asked for.
    page.SetActive(false);
    render.WaitForWork(1);
    Step();
    const size_t held = render.LastFrameStats().resizedBytes;
    EXPECT_GE(held, size_t{250} * 150 * 4);
    for (int frame = 0; frame < 400; ++frame) Step();
    // An exact difference: the undrawn copy must go, while the total of everything else counted in
    // held must be unchanged after the 400 frames.
    EXPECT_EQ(render.LastFrameStats().resizedBytes, held - size_t{250} * 150 * 4);
}

// One window and rectangle to try. The expected cornerSize is the smaller of the 10-unit border
// times the window's scale and half the rectangle's height on screen.
struct SlicedCase {
    const char* name;
    int windowWidth, windowHeight;
    Vec2 size;      // the image's rectangle in canvas units
    int cornerSize; // screen pixels the corner slices should take, both ways
};

// Rounded buttons keep round corners at every screen size: the corners scale
// with the canvas and, where the rectangle is smaller than two of them, shrink
// alike both ways instead of squashing into a lens.
TEST_F(UiRenderTest, SlicedCornersStaySquareAtEverySize) {
    // 30x30: the 10x10 corners red, the edges and middle green.
    auto texture = Solid(kGreen, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if ((x < 10 || x >= 20) && (y < 10 || y >= 20)) texture->SetPixel(x, y, kRed);
        }
    }
    texture->Apply();
    // In the last case the scale is 0.5, so the border asks for 5 pixels, but the 16-unit height
    // is only 8 pixels on screen and leaves 4 for each corner.
    const SlicedCase cases[] = {
        {"at the reference size", 1280, 720, {200, 100}, 10},
        {"half the reference size", 640, 360, {200, 100}, 5},
        {"lower than two corners", 1280, 720, {200, 12}, 6},
        {"half size and lower than two corners", 640, 360, {200, 16}, 4},
    };
    for (const SlicedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The new window is attached before the assignment destroys the old one.
        window = OpenWindow(c.windowWidth, c.windowHeight);
        auto& image = Box(canvasObject, "pill", {0, 0}, c.size).AddComponent<Image>();
        image.sprite = Sprite::FromTexture(texture);
        image.type = Image::Type::Sliced;
        image.borderLowerLeft = {10, 10};
        image.borderUpperRight = {10, 10};
        Step();
        const auto capture = camera.CaptureFullScreen();
        ASSERT_NE(capture, nullptr);
        // Both window sizes are 16:9, so the height's ratio serves for the width too: 360 / 720
        // and 640 / 1280 are both 0.5.
        const float scale = static_cast<float>(c.windowHeight) / 720.0f;
        const int left = c.windowWidth / 2 - static_cast<int>(c.size.x * scale / 2);
        const int bottom = c.windowHeight / 2 - static_cast<int>(c.size.y * scale / 2);
        // Offsets count from 0, so a 10-pixel corner covers 0 to 9 and the first pixel beyond it
        // is at 10.
        const int inside = c.cornerSize - 1;
        EXPECT_EQ(At(*capture, left + inside, bottom), kRed) << "the corner's far column";
        EXPECT_EQ(At(*capture, left + c.cornerSize, bottom), kGreen) << "the bottom edge past the corner";
        EXPECT_EQ(At(*capture, left, bottom + inside), kRed) << "the corner's top row";
        // An edge slice exists only if two corners leave room for it: 20 of 100 pixels do, while
        // 12 of 12 and 8 of 8 do not, so there the next pixel up is already the other red corner.
        if (2 * c.cornerSize < static_cast<int>(c.size.y * scale)) {
            EXPECT_EQ(At(*capture, left, bottom + c.cornerSize), kGreen) << "the left edge above the corner";
        } else {
            EXPECT_EQ(At(*capture, left, bottom + c.cornerSize), kRed) << "the top corner follows at once, no overlap";
        }
        // Removed at once, so the next window size draws only its own pill.
        DestroyNow(&image.Object());
    }
}

} // namespace
