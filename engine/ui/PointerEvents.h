#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

// The pointer as the event system reports it to handlers; positions in
// screen pixels, origin bottom-left.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                      // movement since the previous frame
    Ref<SceneObject> pressedObject;  // the object that took the press
    Ref<SceneObject> currentObject;  // the topmost widget's object under the pointer now
    bool dragging = false;

    SceneObject* PressedObject() const { return pressedObject.Get(); }
    SceneObject* CurrentObject() const { return currentObject.Get(); }
};

// Handler interfaces, looked for on the widget under the pointer and then on
// its parents: the nearest one of each kind takes the event.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Receives the release of a press it took, wherever the release happens.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press released over the same handler, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Receives a press that moved past the drag threshold, until its release.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& data) = 0;
    // A press that may become a drag (sent at the press).
    virtual void OnPotentialDrag(PointerEventData&) {}
};

} // namespace engine::ui
