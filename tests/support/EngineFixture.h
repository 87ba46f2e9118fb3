#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>

namespace salon_test {

// An engine on a manual clock, stepped with a fixed delta (60 frames a second by default).
class EngineTest : public ::testing::Test {
protected:
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);

    // The engine goes first, while whatever its last hooks write to still exists.
    void TearDown() override { engine.reset(); }

    // A new engine in place of the old, as when the app starts again: the game's
    // singletons and run state, which the engine holds, start afresh.
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(clock);
    }

    // Work off the frame queued before a frame is in by that frame, so a test
    // takes the same frames on any machine.
    void Step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            engine->WaitForWork();
            clock.Advance(dt);
            engine->RunFrame(dt);
        }
    }
    // Steps frames until that much game-independent (real) time has passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        Step(frames, dt);
    }
    engine::Scene& SceneNow() { return engine->ActiveScene(); }
};

} // namespace salon_test
