// One frame of 2,000 alpha-blended 64x64 sprites at 1280x720 on the software
// renderer, through the engine and as a bare SDL loop drawing the same quads.
// Both time the whole frame up to and including SDL_RenderPresent. The UI
// canvas's 200 widgets join the engine frame as a ScreenOverlay added to the
// render system once the canvas exists.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include "BareSdlLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSprites = 2000;
constexpr int kSide = 64;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A soft-edged disc, so every sprite really blends.
engine::Image Disc() {
    engine::Image image;
    image.width = image.height = kSide;
    image.pixels.resize(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f);
            uint8_t* p = &image.pixels[(y * kSide + x) * 4];
            p[0] = 255, p[1] = 170, p[2] = 200;
            p[3] = static_cast<uint8_t>(255 * engine::Clamp01((kSide / 2.0f - d) / 6));
        }
    }
    return image;
}

// Top-left corners in window pixels, the same for both loops.
std::vector<SDL_Point> Corners() {
    std::vector<SDL_Point> corners;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < kSprites; ++i) corners.push_back({next(kWidth - kSide), next(kHeight - kSide)});
    return corners;
}

// A headless 1280x720 window, an engine drawing into it and a camera that
// shows 100 pixels a unit.
struct EngineScene {
    engine::Window window;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::RenderSystem& render = engine.Get<engine::RenderSystem>();

    bool Open(benchmark::State& state) {
        engine::WindowSettings settings;
        settings.headless = true;
        if (!window.Open(settings)) {
            state.SkipWithError("no window");
            return false;
        }
        render.Attach(&window);
        engine.CreateObject("camera").AddComponent<engine::Camera>().orthographicSize = kHeight / 200.0f;
        return true;
    }
};

void EngineFrame(benchmark::State& state) {
    EngineScene scene;
    if (!scene.Open(state)) return;
    engine::Engine& engine = scene.engine;
    auto sprite = engine::Sprite::FromTexture(engine::Texture::FromImage("disc", Disc()));
    int order = 0;
    for (const SDL_Point corner : Corners()) {
        auto& object = engine.CreateObject("sprite");
        // 100 pixels a unit, origin at the screen's centre, y up.
        object.SetPosition({(corner.x + kSide / 2.0f - kWidth / 2.0f) / 100, (kHeight / 2.0f - corner.y - kSide / 2.0f) / 100, 0});
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = order++ % 7;
    }
    engine.RunFrame(1.0 / 60);
    for (auto _ : state) {
        scene.clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareSdlFrame(benchmark::State& state) { salon_bench::BareSdlFrames(state, Disc(), Corners(), kWidth, kHeight); }
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The read-back a capture adds on top of drawing its frame.
void CaptureFullScreen(benchmark::State& state) {
    EngineScene scene;
    if (!scene.Open(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(scene.render.CaptureScreen());
}
BENCHMARK(CaptureFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
