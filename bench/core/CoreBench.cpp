// Per-frame cost of the engine's own bookkeeping: component hooks and tween steps.
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void OnFrame() override { angle += 1.0f; }
};

// Time per component per frame: 10,000 objects with one per-frame component.
void BM_FrameHooks(benchmark::State& state) {
    ManualClock clock;
    Engine engine(clock);
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) engine.CreateObject("o").AddComponent<Spinner>();
    engine.RunFrame(1.0 / 60); // start them
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
    // Seconds per component per frame (shown with an SI prefix, "n" for nanoseconds).
    state.counters["per_component"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Time per tween per frame: 1,000 endless back-and-forth moves.
void BM_TweenSteps(benchmark::State& state) {
    ManualClock clock;
    Engine engine(clock);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine.CreateObject("t");
        Tweens::MoveLocal(o, {10, 5, 0}, 1.0).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }
    state.counters["per_tween"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenSteps)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
