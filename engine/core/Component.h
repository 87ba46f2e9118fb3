#pragma once

#include "engine/core/Handle.h"

#include <cstdint>

namespace engine {

class SceneObject;
class Routine;
class Engine;

// Names one running routine of a component, for StopRoutine.
struct RoutineId {
    uint64_t value = 0;
    constexpr bool IsNull() const { return value == 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

// Behaviour attached to a scene object. The engine calls the hooks; a derived
// class overrides the ones it needs and never has to call a base hook, since
// the engine's own bookkeeping runs around them.
//
// Order: OnCreated once, when the object is first active in a loaded scene;
// OnEnabled each time the component becomes active and enabled (right after
// OnCreated the first time); OnFirstEnabled once, before its first fixed step
// or frame hook; then OnFixedStep at 0.02 s of game time and OnFrame each
// frame while active; OnDisabled when it stops being active and enabled;
// OnDestroyed once, if OnCreated ran.
class Component {
public:
    // How Ref<T> finds a component of any derived type in the handle table.
    using HandleBase = Component;
    static constexpr HandleKind kHandleKind = HandleKind::Component;

    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to.
    SceneObject& Object() const { return *owner; }
    HandleId Handle() const { return handle; }

    bool Enabled() const { return enabled; }
    // Enables or disables the component; disabling stops its routines.
    void SetEnabled(bool value);
    // True between OnEnabled and OnDisabled.
    bool IsActiveAndEnabled() const { return live; }
    // The frame in which it last became active and enabled (first drawn at
    // that frame's end), so a press made earlier can be told from one made at it.
    uint64_t EnabledFrame() const { return enabledFrame; }
    // True once destroyed (or while its destroy is being carried out).
    bool IsDestroyed() const { return destroyed; }

    // Another component of the same object.
    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait; it then belongs to this component
    // and ends when the component is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    // Stops one routine of this component; unknown ids are ignored.
    void StopRoutine(RoutineId id);
    // Stops every routine of this component.
    void StopAllRoutines();
    // Number of this component's routines that have not ended.
    int RoutineCount() const { return routineCount; }

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstEnabled() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;

    SceneObject* owner = nullptr;
    HandleId handle;
    int frameSlot = -1;    // index in the engine's frame list, -1 when not in it
    int routineCount = 0;
    uint64_t enabledFrame = 0;
    bool enabled = true;
    bool created = false;  // OnCreated ran
    bool started = false;  // OnFirstEnabled ran
    bool startQueued = false;
    bool live = false;     // between OnEnabled and OnDisabled
    bool destroyed = false;
};

} // namespace engine
