#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// A component that can take a press on its object (sprite drag and touch).
class PressTaker {
public:
    virtual ~PressTaker() = default;
    // False while its switch is off: it then neither takes nor blocks a press.
    virtual bool TakesPresses() const = 0;
};

// True when the world point is on the object: inside one of its enabled
// trigger areas or, for an object without any trigger area, inside its
// sprite's bounds.
bool PressHitsObject(const SceneObject& object, Vec2 worldPoint);

// Decides, once per frame, which object a new press lands on, so that of two
// stacked sprites only the top one reacts: among the objects with a press
// taker that is live and switched on, the one hit at the finger whose sprite
// renderer has the highest sorting order (then was made last). A press over
// a UI widget lands nowhere.
class PressRouter final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Pointer; }
    explicit PressRouter(Engine& owner);
    // The router of the component's engine (made when `create` is set).
    static PressRouter* Of(const Component& component, bool create = true);

    // The object this frame's press landed on; nullptr when the finger did not
    // go down this frame, went down over a widget, or hit nothing.
    SceneObject* PressedObject();

    // Registration by the press takers themselves.
    void Add(PressTaker* taker);
    void Remove(PressTaker* taker);

private:
    SceneObject* Resolve();

    Engine* engine;
    std::vector<PressTaker*> takers;
    uint64_t resolvedFrame = 0;
    Ref<SceneObject> pressed;
};

} // namespace engine
