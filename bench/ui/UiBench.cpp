// One frame of the canvas at 1280x720 on the software renderer: 200 widgets
// (images and texts, a quarter of them in a masked scroll rect), alone and
// over 2,000 alpha-blended 64x64 sprites, against a bare SDL loop that draws
// the same 2,000 textured quads. Every frame is timed up to and including
// SDL_RenderPresent.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include "BareSdlLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kSide = 64;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Opaque up to 27 pixels from the centre, then fading to nothing at 32. At 29.5, for example, (32
// - 29.5) / 5 is 0.5, which gives an alpha of 127.
Image Disc() {
    Image image;
    image.width = image.height = kSide;
    image.pixels.resize(static_cast<size_t>(kSide * kSide * 4));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - kSide / 2.0f, static_cast<float>(y) + 0.5f - kSide / 2.0f);
            uint8_t* p = &image.pixels[static_cast<size_t>((y * kSide + x) * 4)];
            p[0] = 170;
            p[1] = 210;
            p[2] = 255;
            p[3] = static_cast<uint8_t>(255 * Clamp01((kSide / 2.0f - d) / 5));
        }
    }
    return image;
}

// Top-left corners in window pixels, the same for the engine and the bare loop.
std::vector<SDL_Point> Corners() {
    std::vector<SDL_Point> corners;
    // The seed restarts on every call, which is what makes the corners the same each time. The
    // unsigned multiplication is meant to wrap.
    uint32_t seed = 2024;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are shifted away. The result is
        // below range, which keeps x at 1215 or less and the whole 64-pixel quad inside the
        // window.
        return static_cast<int>((seed >> 9) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < kSprites; ++i) corners.push_back({next(kWidth - kSide), next(kHeight - kSide)});
    return corners;
}

// Creates a named child under parent and hands back its rect, so that callers can go on to add
// components to the new object.
ui::RectTransform& Place(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    auto& rect = ui::RectTransform::On(parent.CreateChild(name));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// 150 widgets on a grid of panels plus 50 in a scroll rect: 200 in all.
void AddWidgets(SceneObject& canvas, const std::shared_ptr<Sprite>& sprite) {
    for (int i = 0; i < 75; ++i) {
        // Ten tiles to a row, stepping 90 across and 80 down. The last, i = 74, falls in column 4
        // of row 7, at (-200, -260).
        const Vec2 at{-560.0f + static_cast<float>(i % 10) * 90, 300.0f - static_cast<float>(i / 10) * 80};
        auto& tile = Place(canvas, "tile", at, {80, 70}).Object();
        auto& image = tile.AddComponent<ui::Image>();
        image.sprite = sprite;
        auto& label = Place(tile, "label", {0, 0}, {80, 40}).Object().AddComponent<ui::Text>();
        label.text = "Item " + std::to_string(i + 1);
        label.fontSize = 18;
    }
    auto& viewport = Place(canvas, "Viewport", {420, 0}, {360, 600});
    viewport.Object().AddComponent<ui::Image>().color = Color::FromBytes(255, 236, 244);
    viewport.Object().AddComponent<ui::RectMask>();
    auto& content = ui::RectTransform::On(viewport.Object().CreateChild("Content"));
    // The anchors span the parent's full width along one edge and the size delta adds nothing to
    // it. The height is left to the ContentSizeFitter below, which follows the grid's preferred
    // size.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& grid = content.Object().AddComponent<ui::GridLayout>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.constraint = ui::GridLayout::Constraint::FixedColumnCount;
    // Three columns need 3 * 100 + 2 * 10 = 320 of the viewport's 360 width. The 24 items make 8
    // rows, 8 * 100 + 7 * 10 = 870 tall against a viewport of 600, so there is content to scroll
    // and to mask.
    grid.constraintCount = 3;
    content.Object().AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 24; ++i) {
        auto& item = Place(content.Object(), "item", {0, 0}, {100, 100}).Object();
        item.AddComponent<ui::Image>().sprite = sprite;
        item.AddComponent<ui::Text>().text = std::to_string(i + 1);
    }
    auto& scroll = viewport.Object().AddComponent<ui::ScrollRect>();
    // The content is assigned before the position is set, since the position is a fraction of the
    // content's scroll range.
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.SetVerticalNormalizedPosition(0.5f);
}

// Shared body of the two canvas benchmarks, which differ only in whether the sprites are there.
// The window and the clock are declared before the engine, so they are destroyed after it and
// outlive its use of them.
void Frame(benchmark::State& state, bool withSprites) {
    Window window;
    WindowSettings settings;
    settings.headless = true;
    if (!window.Open(settings)) {
        state.SkipWithError("no window");
        return;
    }
    ManualClock clock;
    Engine engine(clock);
    engine.Get<RenderSystem>().Attach(&window);
    // Half the view's height is 720 / 200 = 3.6 units, so 7.2 units fill 720 pixels: 100 pixels a
    // unit, the scale the sprite positions below divide by.
    engine.CreateObject("camera").AddComponent<Camera>().orthographicSize = kHeight / 200.0f;
    auto disc = Sprite::FromTexture(Texture::FromImage("disc", Disc()));
    if (withSprites) {
        int order = 0;
        for (const SDL_Point corner : Corners()) {
            auto& object = engine.CreateObject("sprite");
            // Turns a top-left corner with y down into a sprite centre with y up and the origin
            // mid-screen. Corner (0, 0) becomes (-6.08, 3.28).
            object.SetPosition({(static_cast<float>(corner.x) + kSide / 2.0f - kWidth / 2.0f) / 100,
                                (kHeight / 2.0f - static_cast<float>(corner.y) - kSide / 2.0f) / 100, 0});
            auto& renderer = object.AddComponent<SpriteRenderer>();
            renderer.sprite = disc;
            // Orders cycle from 0 to 6, so creation order is not drawing order and the renderer
            // has sorting to do.
            renderer.sortingOrder = order++ % 7;
        }
    }
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    AddWidgets(canvas, disc);
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60); // texts rendered, layouts settled
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
    // Items are sprites plus widgets, 2,200 or 200 a frame, so rates of the two benchmarks are per
    // thing drawn and not per frame.
    state.SetItemsProcessed(state.iterations() * (withSprites ? kSprites + 200 : 200));
}

void CanvasFrame(benchmark::State& state) { Frame(state, false); }
BENCHMARK(CanvasFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void SpritesAndCanvasFrame(benchmark::State& state) { Frame(state, true); }
BENCHMARK(SpritesAndCanvasFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the engine frame is held against: the same 2,000 quads, drawn by SDL alone.
void BareSdlFrame(benchmark::State& state) { salon_bench::BareSdlFrames(state, Disc(), Corners(), kWidth, kHeight); }
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The canvas's own work in a frame, without drawing: layout, hit test and scroll steps.
void CanvasLayout(benchmark::State& state) {
    // No window is attached and no frame is run; the loop calls the canvas's layout update
    // directly.
    ManualClock clock;
    Engine engine(clock);
    auto& canvas = engine.CreateObject("Canvas");
    auto& component = canvas.AddComponent<ui::Canvas>();
    AddWidgets(canvas, Sprite::FromTexture(Texture::FromImage("disc", Disc())));
    for (auto _ : state) component.UpdateLayout();
}
BENCHMARK(CanvasLayout)->Unit(benchmark::kMicrosecond);

} // namespace
