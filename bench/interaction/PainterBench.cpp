// Brush strokes on a 512 x 512 canvas: each stroke is one finger sweep of 12
// draws across the canvas (the joining stamps in between included) and an
// end of line, with the default 48-pixel soft brush.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/interaction/BrushPainter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kSide = 512;
constexpr int kDrawsPerStroke = 12;

std::shared_ptr<engine::Texture> Source() {
    auto texture = engine::Texture::Create("source", kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) texture->SetPixel(x, y, engine::Color::FromBytes(x / 2, y / 2, 200, 230));
    }
    texture->Apply();
    return texture;
}

void BM_PainterStroke(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    auto& painter = engine.CreateObject("canvas").AddComponent<engine::BrushPainter>();
    painter.sourceTexture = Source();
    painter.Init();
    int stroke = 0;
    for (auto _ : state) {
        // A new path each time, so strokes do not just repaint covered pixels.
        const float row = static_cast<float>((stroke * 37) % kSide);
        for (int i = 0; i < kDrawsPerStroke; ++i) {
            const float t = static_cast<float>(i) / (kDrawsPerStroke - 1);
            painter.DrawAtPixel({20 + t * (kSide - 40), row + 40 * std::sin(t * 6.28f)});
        }
        painter.EndLine();
        if (++stroke % 64 == 0) painter.Reset();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["strokes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PainterStroke)->Unit(benchmark::kMicrosecond);

} // namespace
