/*
 * Keeps a rectangle and its object's local position in step, in both directions. Setters change
 * the stored values and finish in Apply, which writes the position and, when the size or pivot
 * changed, goes on to the child rectangles. Bind works the other way: it takes moves made directly
 * to the object into the anchored position, and has to run before a setter changes anything. Both
 * rely on appliedPosition to tell an outside move from their own last write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiRoles.h"

#include <algorithm>

namespace engine::ui {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

} // namespace

RectTransform& RectTransform::On(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent != nullptr ? RectOf(*parent) : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->Size() : Vec2{};
}

// Interpolates between the anchors by this rectangle's own pivot, in units measured from the
// parent's pivot. With a parent 400 wide at pivot 0.5, the left edge is -200, so both anchors at 1
// give 200, and anchors 0 to 1 with an own pivot of 0.5 give 0.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return {};
    const Vec2 parentSize = parent->Size();
    const Vec2 parentMin = -Mul(parent->pivot, parentSize);
    return parentMin + Mul(parentSize, anchorMin + Mul(anchorMax - anchorMin, pivot));
}

void RectTransform::Bind() const {
    const Vec3 local = Object().LocalPosition();
    if (!bound) {
        // The object stays where it was when it got its rectangle.
        bound = true;
        anchoredPosition = local.XY() - AnchorReference();
        appliedPosition = local.XY();
        return;
    }
    // Adds just the difference since the last write: if the object was moved from x 50 to 60, an
    // anchored x of 20 becomes 30.
    if (local.x != appliedPosition.x || local.y != appliedPosition.y) {
        anchoredPosition += local.XY() - appliedPosition;
        appliedPosition = local.XY();
    }
}

void RectTransform::Apply() {
    // Comes first, because the write below would otherwise undo a move made to the object since
    // the last Apply.
    Bind();
    const Vec2 position = AnchorReference() + anchoredPosition;
    const Vec3 local = Object().LocalPosition();
    if (local.x != position.x || local.y != position.y) Object().SetLocalPosition({position.x, position.y, local.z});
    appliedPosition = position;

    const Vec2 size = Size();
    // Child positions and stretched sizes depend on this size and pivot, so an unchanged pair ends
    // the walk. appliedSize starts at -1, which Size never returns, so the first Apply always
    // reaches the children.
    if (size == appliedSize && pivot == appliedPivot) return;
    appliedSize = size;
    appliedPivot = pivot;
    const SceneObject& self = Object();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject* child = self.Child(i);
        if (child->IsDestroyed()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) rect->Apply();
    }
}

void RectTransform::Refresh() { Apply(); }

void RectTransform::SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax); }
void RectTransform::SetAnchorMax(Vec2 value) { SetAnchors(anchorMin, value); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Bind();
    anchorMin = min;
    anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(Vec2 value) {
    Bind();
    pivot = value;
    Apply();
}

Vec2 RectTransform::GetAnchoredPosition() const {
    Bind();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    // Without this, the Bind inside Apply would add a pending outside move to the new value or, on
    // first use, replace it.
    Bind();
    anchoredPosition = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    Bind();
    sizeDelta = value;
    Apply();
}

Vec2 RectTransform::OffsetMin() const {
    Bind();
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vec2 RectTransform::OffsetMax() const {
    Bind();
    return anchoredPosition + Mul(sizeDelta, Vec2{1, 1} - pivot);
}

// Moves the lower-left corner while the upper-right stays. With pivot 0.5, size delta 100 and
// anchored position 0, the offsets are -50 and 50; setting -30 gives a change of 20, size delta 80
// and position 10, so the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 change = value - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Mul(change, Vec2{1, 1} - pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Mul(change, pivot);
    Apply();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    Bind();
    sizeDelta = max - min;
    anchoredPosition = min + Mul(sizeDelta, pivot);
    Apply();
}

void RectTransform::StretchToParent() {
    Bind();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    Apply();
}

Vec2 RectTransform::Size() const {
    // Anchored to a point, the size is its own: the walk up to the root for the
    // parent's size (a component lookup at every level) was most of the layout's time.
    if (anchorMax == anchorMin) return {std::max(sizeDelta.x, 0.0f), std::max(sizeDelta.y, 0.0f)};
    // A parent 400 wide with anchors 0 to 1 and a size delta of -20 gives 380.
    const Vec2 size = Mul(ParentSize(), anchorMax - anchorMin) + sizeDelta;
    return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

void RectTransform::SetSize(Vec2 size) {
    Bind();
    sizeDelta = size - Mul(ParentSize(), anchorMax - anchorMin);
    Apply();
}

void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

UiRect RectTransform::Rect() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // A reparenting that kept the local position leaves this rectangle out of
    // place until it is applied again.
    const_cast<RectTransform*>(this)->Apply();
    const UiRect r = Rect();
    const SceneObject& self = Object();
    return {self.TransformPoint({r.x, r.y, 0}), self.TransformPoint({r.x, r.y + r.height, 0}),
            self.TransformPoint({r.x + r.width, r.y + r.height, 0}), self.TransformPoint({r.x + r.width, r.y, 0})};
}

void RectTransform::SetRectInParent(UiRect area) {
    Bind();
    sizeDelta = area.Size() - Mul(ParentSize(), anchorMax - anchorMin);
    // The pivot's point within the area, less the anchor reference: x 10 and width 40 at pivot 0.5
    // put it at 30.
    anchoredPosition = area.Min() + Mul(area.Size(), pivot) - AnchorReference();
    Apply();
}

} // namespace engine::ui
