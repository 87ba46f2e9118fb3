/*
 * Runs delayed and repeating actions as routines on one manager object. Run waits, calls the
 * action, and for a loop enters it in schedules; UnSchedule only clears that flag, which Run reads
 * after its next wait.
 */
#include "base/ScheduleManager.h"

using namespace engine;

void ScheduleManager::Schedule(Action action, double delayTime, bool loop, double loopTime) {
    if (ScheduleManager* manager = Instance()) manager->_Schedule(std::move(action), delayTime, loop, loopTime);
}

void ScheduleManager::_Schedule(Action action, double delayTime, bool loop, double loopTime) {
    StartRoutine(Run(std::move(action), delayTime, loop, loopTime));
}

void ScheduleManager::UnSchedule(const Action& action) {
    ScheduleManager* manager = Existing();
    if (manager == nullptr) return;
    auto it = manager->schedules.find(action);
    if (it != manager->schedules.end() && it->second) it->second = false;
}

void ScheduleManager::UnScheduleAll() {
    if (ScheduleManager* manager = Existing()) manager->StopAllRoutines();
}

// With delay 2 and loop time 1 the action runs at 2, 3, 4 and so on.
Routine ScheduleManager::Run(Action action, double delayTime, bool loop, double loopTime) {
    co_await Wait(delayTime);
    if (action) action();
    if (!loop || !action) co_return;
    schedules[action] = true;
    for (;;) {
        co_await Wait(loopTime);
        // Looked up afresh after each wait, as other code may have changed the map meanwhile.
        auto it = schedules.find(action);
        if (it == schedules.end()) co_return;
        if (!it->second) {
            schedules.erase(it);
            co_return;
        }
        action();
    }
}
