#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "base/SelfManagedSingleton.h"

#include <unordered_map>

// Runs an action after a delay of game time, once or again and again, for
// any scene. Two actions are the same when they call the same method on the
// same object. Pending runs survive scene changes.
class ScheduleManager : public SelfManagedSingleton<ScheduleManager> {
public:
    using Action = engine::Delegate<void()>;
    static constexpr const char* kObjectName = "[Schedule]";

    // For each repeating action: true while it should go on repeating.
    std::unordered_map<Action, bool, engine::DelegateHash> schedules;

    static ScheduleManager* inst() { return Instance(); }

    static void Schedule(Action action, double delayTime = 0, bool loop = false, double loopTime = 1);
    void _Schedule(Action action, double delayTime = 0, bool loop = false, double loopTime = 1);
    // Stops a repeating action after its current interval.
    static void UnSchedule(const Action& action);
    // Cancels every pending run and repetition of every caller.
    static void UnScheduleAll();

private:
    engine::Routine Run(Action action, double delayTime, bool loop, double loopTime);
};
