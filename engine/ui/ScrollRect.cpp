/*
 * Lets a finger drag a content rectangle inside a view, then coasts and springs it back frame by
 * frame. Positions and extents are compared in the units of the content's parent, where Measure
 * places both boxes and OffsetFor tells how far the content must move to cover the view again. The
 * drag handlers place the content straight from the finger, while Step derives the velocity from
 * the movement it sees between frames and uses it up once the drag ends. Step also raises the
 * value-changed event, by comparing with the state it stored last time.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Below this the content counts as inside its bounds, so rounding cannot keep it springing.
constexpr float kSettled = 1e-3f;

// How far a content pulled `overStretch` past its end is drawn past it: less
// and less the further it is pulled, never beyond one view.
float Rubber(float overStretch, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // The result nears viewSize but never reaches it. With a view of 400, a pull of 400 gives 0.5
    // and is drawn 133 past the end; a pull of 800 gives 1 and is drawn 200 past.
    const float pull = std::fabs(overStretch) * 0.5f / viewSize;
    return std::copysign(viewSize * pull / (1 + pull), overStretch);
}

// One step of a critically damped spring towards target, exact for any step length.
void Spring(float& x, float& v, float target, float smoothTime, float dt) {
    // The floor on smoothTime keeps omega finite when the elasticity is zero.
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float offset = x - target;
    // Position and speed both use this k, taken from the old speed, so it must be computed before
    // v is overwritten. From rest at offset 100, with smoothTime 0.1 and dt 0.1, omega is 20, k is
    // 200 and decay about 0.135, which leaves an offset of about 41.
    const float k = (v + omega * offset) * dt;
    const float decay = std::exp(-omega * dt);
    v = (v - omega * k) * decay;
    x = target + (offset + k) * decay;
    // The decay alone never quite arrives, so a small enough rest is snapped to the target. The
    // speed must be low too, or a content merely passing the target would be stopped there.
    if (std::fabs(x - target) < 0.01f && std::fabs(v) < 1) {
        x = target;
        v = 0;
    }
}

} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Box& view, Box& bounds) const {
    const RectTransform* area = content.Get();
    const RectTransform* window = ViewRect();
    if (area == nullptr || window == nullptr) return false;
    const SceneObject* parent = area->Object().Parent();
    if (parent == nullptr) return false;
    const Affine toParent = parent->WorldToLocal();
    const auto box = [&](const RectTransform& rect) {
        // Taking the extremes of all four corners gives an upright box even when a rectangle is
        // rotated against the content's parent.
        const auto corners = rect.GetWorldCorners();
        Box b{toParent.TransformPoint(corners[0]).XY(), toParent.TransformPoint(corners[0]).XY()};
        for (const Vec3& corner : corners) {
            const Vec2 p = toParent.TransformPoint(corner).XY();
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
        return b;
    };
    view = box(*window);
    bounds = box(*area);
    // A content smaller than the view lines up with it at the content's pivot.
    const Vec2 pivot = area->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Padding makes bounds at least as large as the view, up to rounding, which OffsetFor and
        // the normalized positions rely on. A content 60 high in a view of 100 with pivot y 1 has
        // 40 missing: all of it goes below, so the content rests at the top.
        const float missing = Axis(view.Size(), axis) - Axis(bounds.Size(), axis);
        if (missing <= 0) continue;
        Axis(bounds.min, axis) -= missing * Axis(pivot, axis);
        Axis(bounds.max, axis) += missing * (1 - Axis(pivot, axis));
    }
    return true;
}

// Returns the correction to add after a move by delta: with a view from 0 to 100 and bounds from
// 10 to 210, x gets -10. Axes that do not scroll get zero.
Vec2 ScrollRect::OffsetFor(const Box& view, const Box& bounds, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float low = Axis(bounds.min, axis) + Axis(delta, axis);
        const float high = Axis(bounds.max, axis) + Axis(delta, axis);
        float& out = Axis(offset, axis);
        if (low > Axis(view.min, axis)) out = Axis(view.min, axis) - low;
        else if (high < Axis(view.max, axis)) out = Axis(view.max, axis) - high;
        if (std::fabs(out) < kSettled) out = 0;
    }
    return offset;
}

bool ScrollRect::ToContentSpace(Vec2 screen, Vec2& local) const {
    const RectTransform* area = content.Get();
    const SceneObject* parent = area != nullptr ? area->Object().Parent() : nullptr;
    const Canvas* canvas = Canvas::Of(Object());
    if (parent == nullptr || canvas == nullptr) return false;
    // The parent's space stays still while the content moves, so a difference between two finger
    // positions is directly a change of the anchored position.
    local = parent->InverseTransformPoint(canvas->ScreenToWorld(screen)).XY();
    return true;
}

void ScrollRect::MoveContent(Vec2 position) {
    RectTransform* area = content.Get();
    if (area != nullptr && area->GetAnchoredPosition() != position) area->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Box view, bounds;
    if (!Measure(view, bounds)) return 0;
    const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    const float past = Axis(view.min, axis) - Axis(bounds.min, axis);
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    // Otherwise a view from 0 to 100 over bounds from -150 to 150 hides 200 and has 150 past the
    // low end, giving 0.75. A content pulled beyond its ends yields values outside 0 to 1.
    if (hidden <= kSettled) return past > kSettled ? 1.0f : 0.0f;
    return past / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    Box view, bounds;
    if (!Measure(view, bounds)) return;
    const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    // Solves the formula of NormalizedOnAxis for the bounds' low end. In the same example, 0.5
    // asks for a low end of -100, so the content moves by 50. The value is not clamped.
    const float move = Axis(view.min, axis) - value * hidden - Axis(bounds.min, axis);
    if (std::fabs(move) < kSettled) return;
    Vec2 position = content->GetAnchoredPosition();
    Axis(position, axis) += move;
    MoveContent(position);
}

Vec2 ScrollRect::NormalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedOnAxis(0, value.x);
    SetNormalizedOnAxis(1, value.y);
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

void ScrollRect::OnPointerDown(PointerEventData&) {}
void ScrollRect::OnPointerUp(PointerEventData&) {}
void ScrollRect::OnPotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content.IsAlive()) return;
    if (!ToContentSpace(data.position, pointerStart)) return;
    // Finger and content are remembered together, and OnDrag works from this pair instead of
    // adding up small moves, so neither rounding nor the elastic resistance accumulates.
    contentStart = content->GetAnchoredPosition();
    // Measured from here, so a jump of the content made before this call is no fling.
    previousPosition = contentStart;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging || !IsActiveAndEnabled() || !content.IsAlive()) return;
    Vec2 local;
    Box view, bounds;
    if (!ToContentSpace(data.position, local) || !Measure(view, bounds)) return;
    const Vec2 current = content->GetAnchoredPosition();
    Vec2 target = contentStart + (local - pointerStart);
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    // The bounds were measured at the current position, so the offset is asked for the move from
    // there, not from contentStart.
    const Vec2 offset = OffsetFor(view, bounds, target - current);
    if (movementType == MovementType::Clamped) {
        target += offset;
    } else if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            const float back = Axis(offset, axis);
            // Adding back puts the content on its edge, and subtracting the rubber distance, which
            // has the same sign, lets it out again by the damped amount. Pulled 400 past in a view
            // of 400, back is -400 and the target changes by -267, leaving 133.
            if (back != 0) Axis(target, axis) += back - Rubber(back, Axis(view.Size(), axis));
        }
    }
    MoveContent(target);
}

// The velocity is left alone, so the next Step coasts on with the speed gathered during the drag.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::Step(float deltaSeconds) {
    Box view, bounds;
    if (!Measure(view, bounds)) return;
    Vec2 position = content->GetAnchoredPosition();
    if (deltaSeconds > 0) {
        const Vec2 offset = OffsetFor(view, bounds, {});
        // An offset alone is reason enough to move: a resized content may lie outside its ends
        // without any speed.
        if (!dragging && (offset != Vec2{} || velocity != Vec2{})) {
            Vec2 next = position;
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = Axis(velocity, axis);
                float& at = Axis(next, axis);
                if (!(axis == 0 ? horizontal : vertical)) {
                    speed = 0;
                } else if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                    // The spring takes over the coasting speed, so a fling runs a little past the
                    // end before it turns back. This branch does not depend on inertia.
                    Spring(at, speed, at + Axis(offset, axis), elasticity, deltaSeconds);
                } else if (inertia) {
                    // Raising the rate to the elapsed time makes the slowdown independent of the
                    // frame rate: at 0.135, half a second keeps about 0.37 of the speed.
                    speed *= std::pow(decelerationRate, deltaSeconds);
                    if (std::fabs(speed) < 1) speed = 0;
                    at += speed * deltaSeconds;
                } else {
                    speed = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Clamping comes after the move, so a fast step cannot overshoot, and the speed is
                // dropped on the axis that hit its end.
                const Vec2 back = OffsetFor(view, bounds, next - position);
                next += back;
                if (back.x != 0) velocity.x = 0;
                if (back.y != 0) velocity.y = 0;
            }
            MoveContent(next);
            bounds.min += next - position;
            bounds.max += next - position;
            position = next;
        }
        if (dragging && inertia && havePrevious) {
            const Vec2 fresh = (position - previousPosition) / deltaSeconds;
            // Blending smooths uneven finger samples: a step of 0.02 seconds takes a fifth of the
            // fresh speed, and from 0.1 seconds on it replaces the old one entirely.
            velocity = Lerp(velocity, fresh, std::min(1.0f, deltaSeconds * 10));
        }
    }
    const bool changed = havePrevious && (position != previousPosition || view.Size() != previousView.Size() ||
                                          bounds.Size() != previousBounds.Size());
    // The first call just records the state and raises nothing. Everything is stored before the
    // event, so a content moved by a handler counts as a change in the next Step.
    havePrevious = true;
    previousPosition = position;
    previousView = view;
    previousBounds = bounds;
    if (changed) onValueChanged.Invoke(NormalizedPosition());
}

} // namespace engine::ui
