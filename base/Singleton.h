#pragma once

#include "engine/core/Engine.h"

// Keeps one T for as long as its engine lives: the engine is the owner of the
// game's run state, so a new engine starts afresh and nothing has to be reset.
// T goes while the engine is destroyed, after every object: its destructor
// must not look up anything the engine holds.
template <class T>
class EngineHeld final : public engine::Subsystem {
public:
    explicit EngineHeld(engine::Engine&) {}
    T value;
};

// The current engine's T, made on first use; there must be an engine.
template <class T>
T& EngineOwned() {
    return engine::Engine::Current().Get<EngineHeld<T>>().value;
}

// One plain instance per run, made on the first lookup and held by the
// current engine (so an instance never outlives the run it belongs to).
template <class T>
class Singleton {
public:
    static T& Instance() { return EngineOwned<T>(); }

protected:
    Singleton() = default;
};
