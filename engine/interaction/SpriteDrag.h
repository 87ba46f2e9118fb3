#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/interaction/PressRouter.h"

namespace engine {

// Lets the finger carry its object: a press on the object (its trigger
// area, or its sprite when it has none) starts a drag; while the finger is
// held the object follows it through the main camera, keeping its z; the
// release ends it. Any trigger area on the object moves along, so targets
// see it enter and leave. A drag ended by disabling or destroying the
// object raises no end-drag event.
class SpriteDrag : public Component, public PressTaker {
public:
    // Off: presses are ignored and a drag in progress ends (with its end-drag event).
    bool canDrag = true;
    // Keeps the point of the object that was pressed under the finger; off centres the object on it.
    bool keepGrabOffset = true;

    Event<SpriteDrag*> onBeginDrag;
    Event<SpriteDrag*> onDrag;    // each frame the finger moved the object
    Event<SpriteDrag*> onEndDrag;

    // Starts a drag as if the finger had just pressed on the object (ignored
    // while canDrag is off or a drag is in progress).
    void OnPointerDown();
    bool IsDragging() const { return dragging; }

    bool TakesPresses() const override { return canDrag; }

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Begin();
    void End();
    // Moves the object under the finger; true if it moved.
    bool Follow();

    bool dragging = false;
    Vec2 grabOffset;
    bool reportedNoCamera = false;
};

} // namespace engine
