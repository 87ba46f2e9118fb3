// One fixed step's overlap check over 300 trigger areas (boxes and circles of
// tool and target sizes spread over the 12.8 x 7.2 world the camera shows),
// with the areas still and with every area moving each step so that pairs
// begin and end and their notices are delivered.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/TriggerArea.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kAreas = 300;

// Sits on the same object as its area and counts begin and end notices alike in one total, which
// Field sums over the areas.
class Counter : public engine::Component, public engine::TriggerListener {
public:
    long notices = 0;
    void OnTriggerEnter(engine::TriggerArea&) override { ++notices; }
    void OnTriggerExit(const engine::TriggerExit&) override { ++notices; }
};

// The clock is declared before the engine because the engine is constructed from it and members
// are built in declaration order. The three vectors run in step, index i meaning the same area in
// each, and their raw pointers are never deleted here.
struct Field {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    std::vector<engine::SceneObject*> objects;
    std::vector<engine::Vec2> homes;
    std::vector<Counter*> counters;

    Field() {
        // A fixed seed gives both benchmarks the same layout. An extra draw anywhere in the loop
        // would shift every area after it and make new figures incomparable with old ones.
        engine::Random::Seed(11);
        for (int i = 0; i < kAreas; ++i) {
            auto& object = engine.CreateObject("area" + std::to_string(i));
            // The ranges are half of 12.8 and 7.2 either side of the origin.
            const engine::Vec2 at{engine::Random::Range(-6.4f, 6.4f), engine::Random::Range(-3.6f, 3.6f)};
            object.SetPosition(engine::Vec3(at));
            auto& area = object.AddComponent<engine::TriggerArea>();
            // Even indices become circles and odd ones boxes, 150 of each.
            if (i % 2 == 0) {
                area.shape = engine::AreaShape::Circle;
                area.radius = engine::Random::Range(0.15f, 0.4f);
            } else {
                area.size = {engine::Random::Range(0.3f, 0.8f), engine::Random::Range(0.3f, 0.8f)};
            }
            counters.push_back(&object.AddComponent<Counter>());
            objects.push_back(&object);
            homes.push_back(at);
        }
    }
    long Notices() const {
        long n = 0;
        for (const Counter* c : counters) n += c->notices;
        return n;
    }
};

void BM_TriggerStepStill(benchmark::State& state) {
    Field field;
    auto& physics = field.engine.Get<engine::Physics2D>();
    // Overlaps present from the start are met in this untimed step, so the loop measures only the
    // steps after it.
    physics.Step();
    for (auto _ : state) physics.Step();
    state.counters["areas"] = kAreas;
}
BENCHMARK(BM_TriggerStepStill)->Unit(benchmark::kMicrosecond);

void BM_TriggerStepMoving(benchmark::State& state) {
    Field field;
    auto& physics = field.engine.Get<engine::Physics2D>();
    int step = 0;
    for (auto _ : state) {
        // Moving the 300 areas is left out of the timing, so the figure covers the physics step
        // alone.
        state.PauseTiming();
        ++step;
        for (size_t i = 0; i < field.objects.size(); ++i) {
            // Each area circles its own home at a radius of 0.6, turning 0.05 radians a step, or
            // about 0.03 units of travel. Adding i puts the areas at different points of their
            // circles, so they move relative to each other. Positions come from the home and not
            // from the last position, so no error builds up.
            const float phase = static_cast<float>(step) * 0.05f + static_cast<float>(i);
            const engine::Vec2 at = field.homes[i] + engine::Vec2{std::cos(phase), std::sin(phase)} * 0.6f;
            field.objects[i]->SetPosition(engine::Vec3(at));
        }
        state.ResumeTiming();
        physics.Step();
    }
    state.counters["areas"] = kAreas;
    // kAvgIterations divides the total by the number of timed steps: 600 notices over 200 steps
    // would show as 3.
    state.counters["notices/step"] =
        benchmark::Counter(static_cast<double>(field.Notices()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStepMoving)->Unit(benchmark::kMicrosecond);

} // namespace
