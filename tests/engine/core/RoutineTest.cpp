/*
 * Tests coroutines that belong to a component: what they wait for, when they resume and what stops
 * them. Runner and Awaiter supply small routines that leave marks in their members, and the tests
 * start one, step the engine by known amounts and read the marks. Two clocks matter, game time,
 * which follows the time scale, and real time, which does not. Several tests destroy or switch off
 * the owner in mid-wait, where the routine must end and its frame must be freed.
 */
#include "EngineFixture.h"

#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    // Shared, so that a test can still read the flag after both the coroutine frame and its owner
    // are gone.
    std::shared_ptr<bool> destroyed;
    ~FrameGuard() {
        if (destroyed) *destroyed = true;
    }
};

class Runner : public Component {
public:
    std::vector<double> resumedAt;
    int steps = 0;
    // Tests that destroy the runner copy this pointer first, as the member itself dies with the
    // component.
    std::shared_ptr<bool> frameGone = std::make_shared<bool>(false);
    bool flag = false;

    Routine WaitThenMark(double seconds) {
        // Lives in the coroutine frame, so its destructor runs when the body ends or when a
        // suspended frame is destroyed. The flag alone does not tell which; steps does.
        FrameGuard guard{frameGone};
        co_await Wait(seconds);
        resumedAt.push_back(Time::GameTime());
        ++steps;
    }
    Routine WaitRealThenMark(double seconds) {
        co_await WaitReal(seconds);
        ++steps;
    }
    Routine Ticker() {
        // Never ends by itself, so it counts frames until something stops it.
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    }
    Routine FixedTicker() {
        for (;;) {
            co_await NextFixedStep();
            ++steps;
        }
    }
    // Writes its name into the journal when its wait ends.
    Routine Note(std::vector<std::string>* journal, std::string name, double seconds, bool realTime) {
        if (realTime) co_await WaitReal(seconds);
        else co_await Wait(seconds);
        journal->push_back(name);
    }
    Routine Inner() {
        co_await NextFrame();
        resumedAt.push_back(1);
    }
    Routine Outer() {
        // Resumes once the inner routine has finished, so 1 is recorded before 2.
        co_await Inner();
        resumedAt.push_back(2);
        co_await Until([this] { return flag; });
        resumedAt.push_back(3);
    }
    Routine KillOwnerThenWait() {
        FrameGuard guard{frameGone};
        co_await NextFrame();
        // The body keeps running after its owner is gone, up to the next co_await. Until then it
        // may use only what lies in its own frame, not the members of the component.
        DestroyNow(&Object());
        co_await NextFrame();
        ++steps; // must never run
    }
};

class RoutineTest : public salon_test::EngineTest {
protected:
    Runner& MakeRunner() { return SceneNow().CreateObject("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, WaitCountsGameTimeAndTimeScaleZeroFreezesIt) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.WaitThenMark(1.0));
    StepSeconds(0.5);
    engine->SetTimeScale(0);
    StepSeconds(5);
    EXPECT_EQ(r.steps, 0) << "a game-time wait must stand still at time scale 0";
    engine->SetTimeScale(1);
    // Game time is now 0.5 + 0.45 = 0.95 s, just short of the wait; the 5 s at scale 0 count for
    // nothing. The next 0.1 s carries it past 1.0.
    StepSeconds(0.45);
    EXPECT_EQ(r.steps, 0);
    StepSeconds(0.1);
    ASSERT_EQ(r.steps, 1);
    // A wait can end only on a frame, so it may resume up to one frame of 1/60 s late, but not
    // early.
    EXPECT_NEAR(r.resumedAt[0], 1.0, 1.0 / 60 + 1e-9);
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
    Runner& r = MakeRunner();
    engine->SetTimeScale(0);
    r.StartRoutine(r.WaitRealThenMark(1.0));
    StepSeconds(0.9);
    EXPECT_EQ(r.steps, 0);
    StepSeconds(0.2);
    EXPECT_EQ(r.steps, 1);
}

TEST_F(RoutineTest, WaitsEndingInOneFrameResumeInTheOrderTheyEndedOnEitherClock) {
    struct Case {
        double timeScale;
        std::vector<std::string> expected;
    };
    // One long frame of 0.1 s real time. The real-time wait ends at 0.05 s; the
    // game-time wait of 0.009 s ends at 0.09 s real at scale 0.1, and at
    // 0.009 s real at scale 1. Equal ends resume in the order they parked.
    for (const Case& c : {Case{0.1, {"real", "second real", "game"}}, Case{1.0, {"game", "real", "second real"}}}) {
        SCOPED_TRACE(c.timeScale);
        Runner& r = MakeRunner();
        std::vector<std::string> journal;
        engine->SetTimeScale(c.timeScale);
        r.StartRoutine(r.Note(&journal, "real", 0.05, true));
        // Started between the two real-time waits, so neither expected order is simply the order
        // of starting.
        r.StartRoutine(r.Note(&journal, "game", 0.009, false));
        r.StartRoutine(r.Note(&journal, "second real", 0.05, true));
        Step(1, 0.1);
        EXPECT_EQ(journal, c.expected);
        // Clears away this case's runner before the next case makes its own.
        DestroyNow(&r.Object());
    }
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitDestroysTheFrameAndNeverResumes) {
    Runner& r = MakeRunner();
    auto gone = r.frameGone;
    r.StartRoutine(r.WaitThenMark(1.0));
    Step();
    // Deferred, so the owner goes at the end of the step below while its routine is still waiting.
    Destroy(&r.Object());
    Step();
    EXPECT_TRUE(*gone) << "the coroutine frame must be destroyed with its owner";
    EXPECT_EQ(engine->Routines().Count(), 0u);
    StepSeconds(2); // nothing may resume into the freed component (ASan would tell)
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerStopsAtItsNextWait) {
    Runner& r = MakeRunner();
    auto gone = r.frameGone;
    Ref<Runner> ref = &r;
    r.StartRoutine(r.KillOwnerThenWait());
    // The routine has already run to its first wait when it was started. The first of these steps
    // resumes it and destroys the owner; the others would expose a wrong second resume.
    Step(3);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(*gone);
}

TEST_F(RoutineTest, DeactivatingTheOwnerOrDisablingTheComponentStopsItsRoutines) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Ticker());
    Step(3);
    EXPECT_EQ(r.steps, 3);
    r.Object().SetActive(false);
    // The routine is gone as soon as the object is switched off, with no step in between.
    EXPECT_EQ(r.RoutineCount(), 0);
    r.Object().SetActive(true);
    Step(3);
    EXPECT_EQ(r.steps, 3) << "a stopped routine does not come back with its owner";

    r.StartRoutine(r.Ticker());
    // The object stays active here; disabling the component alone must be enough.
    r.SetEnabled(false);
    Step(2);
    EXPECT_EQ(r.steps, 3);
}

TEST_F(RoutineTest, StopOneRoutineOrAll) {
    Runner& r = MakeRunner();
    RoutineId first = r.StartRoutine(r.Ticker());
    r.StartRoutine(r.Ticker());
    Step(2);
    EXPECT_EQ(r.steps, 4);
    r.StopRoutine(first);
    r.StopRoutine(first); // twice is harmless
    Step(2);
    // Two tickers over two steps made 4; the one left adds 2 more.
    EXPECT_EQ(r.steps, 6);
    r.StopAllRoutines();
    Step(2);
    EXPECT_EQ(r.steps, 6);
    EXPECT_EQ(r.RoutineCount(), 0);
}

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Outer());
    // Starting ran Outer into Inner and up to Inner's first wait, so nothing is recorded yet.
    EXPECT_TRUE(r.resumedAt.empty());
    Step();
    // One frame ends Inner and lets Outer go on to its condition, with no extra frame lost between
    // the two.
    EXPECT_EQ(r.resumedAt, (std::vector<double>{1, 2}));
    Step(3);
    EXPECT_EQ(r.resumedAt.size(), 2u);
    r.flag = true;
    Step();
    EXPECT_EQ(r.resumedAt, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(r.RoutineCount(), 0);
}

TEST_F(RoutineTest, NextFixedStepFollowsFixedSteps) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.FixedTicker());
    Step(50, 0.02);
    EXPECT_EQ(r.steps, 50);
    Step(1, 0.1); // one long frame: five fixed steps
    // A long frame must resume the routine once per fixed step, not once per frame: 0.1 s holds
    // five steps of 0.02 s, so 50 becomes 55.
    EXPECT_EQ(r.steps, 55);
}

// An operation that the test finishes by hand, by setting done.
class Pending final : public AsyncOperation {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

class Awaiter : public Component {
public:
    std::shared_ptr<Pending> operation = std::make_shared<Pending>();
    bool finished = false;
    Routine AwaitOperation() {
        co_await operation;
        finished = true;
    }
};

TEST_F(RoutineTest, AwaitingAnOperationResumesWhenItIsDone) {
    auto& a = SceneNow().CreateObject("a").AddComponent<Awaiter>();
    a.StartRoutine(a.AwaitOperation());
    Step(5);
    EXPECT_FALSE(a.finished);
    a.operation->done = true;
    Step();
    EXPECT_TRUE(a.finished);
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    SceneObject& object = SceneNow().CreateObject("o");
    object.SetActive(false);
    auto& r = object.AddComponent<Runner>();
    LogCapture log;
    // The refused routine yields a null id and a log line, so a caller can tell that it was not
    // started.
    EXPECT_TRUE(r.StartRoutine(r.Ticker()).IsNull());
    EXPECT_TRUE(log.Contains("not active"));
}

} // namespace
