/*
 * Schedules a bound method on ScheduleManager, moves the fixture's clock by frames or seconds, and
 * counts how often the method ran. Waits are in game time, so nothing runs until a test steps.
 */
#include "EngineFixture.h"

#include "base/ScheduleManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class Caller : public Component {
public:
    std::vector<double> runs;
    void Tick() { runs.push_back(Time::GameTime()); }
    // Binds a new Action on each call. Actions bound to the same object and method compare equal,
    // which is how UnSchedule and the table lookups find an entry made from an earlier one.
    ScheduleManager::Action TickAction() { return ScheduleManager::Action::Bind(this, &Caller::Tick); }
};

class ScheduleManagerTest : public salon_test::EngineTest {
protected:
    // Set while the fixture is constructed, after its base class, so the scene is already there.
    // The scene owns the component: once another scene is loaded this reference must not be used.
    Caller& caller = SceneNow().CreateObject("caller").AddComponent<Caller>();
};

TEST_F(ScheduleManagerTest, PlainScheduleRunsOnceOnTheNextFrame) {
    ScheduleManager::Schedule(caller.TickAction());
    EXPECT_TRUE(caller.runs.empty());
    Step();
    EXPECT_EQ(caller.runs.size(), 1u);
    Step(120);
    EXPECT_EQ(caller.runs.size(), 1u);
}

TEST_F(ScheduleManagerTest, UnScheduleAllCancelsPendingRuns) {
    ScheduleManager::Schedule(caller.TickAction(), 2);
    ScheduleManager::UnScheduleAll();
    StepSeconds(3);
    EXPECT_TRUE(caller.runs.empty());
}

TEST_F(ScheduleManagerTest, RepeatsUntilUnScheduledAndTheEntryGoesAfterItsInterval) {
    // No delay, repeating, with an interval of 1 second.
    ScheduleManager::Schedule(caller.TickAction(), 0, true, 1);
    StepSeconds(2.5);
    EXPECT_EQ(caller.runs.size(), 3u); // at once, after 1 s and after 2 s
    ScheduleManager::UnSchedule(caller.TickAction());
    auto& table = ScheduleManager::Instance()->schedules;
    EXPECT_EQ(table.count(caller.TickAction()), 1u);
    // UnSchedule came at 2.5 s, inside the interval that ends at 3 s. Stepping to 3.1 s passes
    // that end, where the entry goes without a fourth run.
    StepSeconds(0.6);
    EXPECT_EQ(caller.runs.size(), 3u);
    EXPECT_EQ(table.count(caller.TickAction()), 0u) << "the entry is removed when its interval ends";
}

TEST_F(ScheduleManagerTest, UnScheduleBeforeTheFirstRunDoesNotStopTheRepetition) {
    ScheduleManager::Schedule(caller.TickAction(), 1, true, 1);
    ScheduleManager::UnSchedule(caller.TickAction());
    StepSeconds(3.5);
    // The runs come at 1, 2 and 3 s, as if UnSchedule had not been called.
    EXPECT_EQ(caller.runs.size(), 3u);
}

TEST_F(ScheduleManagerTest, WaitsStandStillAtTimeScaleZeroAndSurviveSceneChanges) {
    engine->RegisterScene("Next", [](Scene&) {});
    ScheduleManager::Schedule(caller.TickAction(), 1);
    Caller& survivor = engine->CreateObject("survivor").AddComponent<Caller>();
    engine->MarkPersistent(survivor.Object());
    ScheduleManager::Schedule(survivor.TickAction(), 1);
    engine->SetTimeScale(0);
    StepSeconds(5);
    // Five seconds of frames at scale zero use up none of the one-second wait, which then runs its
    // full length in the new scene.
    EXPECT_TRUE(survivor.runs.empty());
    engine->SetTimeScale(1);
    engine->LoadScene("Next"); // the first caller goes with its scene; its run must do nothing
    StepSeconds(1.1);
    EXPECT_EQ(survivor.runs.size(), 1u);
}

} // namespace
