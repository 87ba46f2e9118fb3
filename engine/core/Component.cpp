/*
 * Passes enabling and routine calls on to the current engine, which runs the hooks; with no
 * engine, the stop calls do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

void Component::SetEnabled(bool value) {
    if (destroyed || enabled == value) return;
    // Set before the engine is called, since ActivateComponent turns back while this is false. On
    // an inactive object the flag is all that changes.
    enabled = value;
    if (owner == nullptr || !owner->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (value) engine.ActivateComponent(*this);
    else engine.DeactivateComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr || destroyed) {
        Log::Warning("StartRoutine: the component is gone, so the routine does not start");
        return {};
    }
    return engine->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Routines().Stop(*this, id);
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Routines().StopAll(*this);
}

} // namespace engine
