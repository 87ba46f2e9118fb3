#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Moves a content rectangle inside a viewport with the finger, with inertia
// and elastic or clamped ends. The drag and pointer handlers are virtual so
// that a derived list can decide per touch and call these as the base
// handlers; the movement itself (inertia, springing back, the value-changed
// event) is stepped by the event system each frame, so no hook of a derived
// class can stop it.
class ScrollRect : public Component, public DragHandler, public PointerDownHandler, public PointerUpHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // nullptr: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back inside (elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    // The part of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    // Canvas units per second along each axis.
    Vec2 velocity;
    // Raised with the normalized position whenever the content moves or resizes.
    Event<Vec2> onValueChanged;

    // 0 shows the left or bottom end, 1 the right or top end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Ends the coasting.
    void StopMovement() { velocity = {}; }
    // True between the base begin-drag and end-drag handlers.
    bool IsDragging() const { return dragging; }
    // The viewport, or this object's rectangle.
    RectTransform* ViewRect() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    // Starts following the finger from where it is now.
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // A press stops the coasting.
    void OnPotentialDrag(PointerEventData& data) override;

    // One frame of coasting and springing back, then the value-changed event; called by the event system.
    void Step(float deltaSeconds);

private:
    struct Box {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    // The view and the content in the content's parent's units; false without a content.
    bool Measure(Box& view, Box& bounds) const;
    Vec2 OffsetFor(const Box& view, const Box& bounds, Vec2 delta) const;
    bool ToContentSpace(Vec2 screen, Vec2& local) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    void MoveContent(Vec2 position);

    bool dragging = false;
    Vec2 pointerStart;
    Vec2 contentStart;
    bool havePrevious = false;
    Vec2 previousPosition;
    Box previousView, previousBounds;
};

} // namespace engine::ui
