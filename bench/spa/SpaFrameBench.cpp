// The spa's busiest frames, over the shipped content on the headless software
// renderer: foam all over her hair, the shower held above it with its water
// flowing, the sparkle following the finger and a celebration burst going
// off every second. Held against the bare SDL loop drawing as many quads
// covering as many screen pixels (the figures the engine counted in the
// spa's frames), and against the busiest frame's own draw list drawn by SDL
// alone: ratio = spa frame time / bare frame time.
#include "BareSdlLoop.h"
#include "ShippedDemo.h"

#include "app/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "frame/UIManager.h"
#include "base/SalonConfig.h"
#include "games/spa/SpaGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using salon_test::ShippedDemo;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// What the spa's frames drew, for the bare loops to draw the same: its
// counts, and the busiest frame's own draw list.
engine::PaintStats busiest;
salon_bench::DrawList busiestCalls;

void SpaBusiestFrame(benchmark::State& state) {
    ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    if (!demo.IsOpen()) {
        state.SkipWithError("no window");
        return;
    }
    SalonConfig::Current() = SalonConfig{};
    SalonConfig::Current().adFillRate = 0;
    demo.SetUpGame();
    RegisterEngineScenes(demo.engine);
    engine::Random::Seed(7);
    if (!demo.Launch("spa_frame_bench")) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    ResourcesManager::Instance()->ChangeScene("spa", false, false);
    demo.Step(2);
    // Up to the shower: by then foam covers her hair.
    if (demo.engine.FindComponent<SpaGame>() == nullptr || !demo.PlayAutoplayUpTo("spa", "allchoose/spray")) {
        state.SkipWithError("the spa did not play up to the shower");
        return;
    }
    // The shower taken up and held beside her head, where it pours without rinsing.
    const salon::ScreenTarget shower = salon::FindInPlay(demo.engine, "allchoose/spray");
    const engine::Vec3 beside = engine::Camera::Main()->WorldToScreenPoint({0.6f, 1.2f, 0});
    engine::ScriptedInput& finger = demo.engine.Get<engine::Input>().Script();
    finger.Press(shower.centre).Hold(6).MoveTo({beside.x, beside.y}, 20).Hold(1 << 24);
    demo.Step(1);

    engine::RenderSystem& render = engine::RenderSystem::Get();
    int frame = 0;
    engine::PaintStats most;
    for (auto _ : state) {
        if (frame++ % 60 == 0) UIManager::Instance().ShowParticle3D(engine::Vec3{0, 0, 0});
        demo.clock.Advance(1.0 / 60);
        demo.engine.RunFrame(1.0 / 60);
        const engine::PaintStats drawn = render.LastFrameStats();
        if (drawn.draws > most.draws) most = drawn;
    }
    busiest = most;
    state.counters["draws"] = most.draws;
    state.counters["screens_covered"] = most.pixels / (kWidth * kHeight);

    // Untimed: the draw list of the busiest of a few more such frames.
    render.SetRecordCalls(true);
    int mostCalls = -1;
    for (int i = 0; i < 120; ++i, ++frame) {
        if (frame % 60 == 0) UIManager::Instance().ShowParticle3D(engine::Vec3{0, 0, 0});
        demo.clock.Advance(1.0 / 60);
        demo.engine.RunFrame(1.0 / 60);
        if (render.LastFrameStats().draws > mostCalls) {
            mostCalls = render.LastFrameStats().draws;
            busiestCalls = salon_bench::CopyOut(render.LastFrameCalls());
        }
    }
    render.SetRecordCalls(false);
}
BENCHMARK(SpaBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// As many soft-edged quads as the spa's busiest frame drew, each of the mean
// size, so that they cover the same screen area.
void BareSdlSameFrame(benchmark::State& state) {
    if (busiest.draws == 0) {
        state.SkipWithError("run with the spa's frame first");
        return;
    }
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(busiest.pixels / busiest.draws))));
    engine::Image picture;
    picture.width = picture.height = side;
    picture.pixels.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) / (side / 2.0);
            uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = 255, p[1] = 190, p[2] = 210;
            p[3] = static_cast<uint8_t>(255 * std::clamp(1.3 - d, 0.0, 1.0));
        }
    }
    std::vector<SDL_Point> corners;
    uint32_t seed = 2024;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return range > 0 ? static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)) : 0;
    };
    for (int i = 0; i < busiest.draws; ++i)
        corners.push_back({next(std::max(1, kWidth - side)), next(std::max(1, kHeight - side))});
    salon_bench::BareSdlFrames(state, picture, corners, kWidth, kHeight);
    state.counters["draws"] = busiest.draws;
    state.counters["side"] = side;
}
BENCHMARK(BareSdlSameFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The spa's busiest frame's own draw list in SDL alone: its real sizes, blend
// modes, modulation, turns and clips, with none of the engine's work.
void BareSdlSpaDrawList(benchmark::State& state) {
    if (busiestCalls.calls.empty()) {
        state.SkipWithError("run with the spa's frame first");
        return;
    }
    salon_bench::BareSdlReplay(state, busiestCalls, kWidth, kHeight);
    salon_bench::CountDrawList(state, busiestCalls, kWidth, kHeight);
}
BENCHMARK(BareSdlSpaDrawList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace
