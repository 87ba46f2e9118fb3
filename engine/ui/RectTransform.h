#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/UiGeometry.h"

#include <array>

namespace engine::ui {

// The rectangle of a canvas object, placed relative to its parent's rectangle.
// Anchors are fractions of the parent's rectangle (0 to 1); the pivot is the
// point of this rectangle (0 to 1) that the object's position marks; the
// anchored position is the pivot's offset from the anchor point; the size
// delta is the size beyond the stretch between the anchors.
//
// The rectangle drives its object's local position (in canvas units) whenever
// its values or its parent's size change; scale and rotation stay free, so
// tweens may scale a button. A move made to the object itself (a reparenting
// that keeps the world place, a tween of the position) is taken over into the
// anchored position the next time the rectangle is used.
class RectTransform final : public Component, public AnchoredTweenTarget {
public:
    // The object's rectangle, added when missing.
    static RectTransform& On(SceneObject& object);

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 GetAnchoredPosition() const override;
    void SetAnchoredPosition(Vec2 value) override;
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    // Corner offsets from the anchors: lower-left and upper-right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetOffsets(Vec2 min, Vec2 max);
    // Anchors at the parent's corners and zero offsets: exactly the parent's rectangle.
    void StretchToParent();

    // Size in canvas units (never negative).
    Vec2 Size() const;
    // Sets the size keeping the anchors (changes the size delta).
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    // The rectangle in the object's local units, relative to the pivot.
    UiRect Rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Moves and sizes the rectangle to cover `area` of the parent's local rectangle (layouts use it).
    void SetRectInParent(UiRect area);
    // The parent object's rectangle, or nullptr.
    RectTransform* ParentRect() const;
    // Writes the position again from the values; the canvas calls it each frame
    // so that changes made behind the rectangle's back settle.
    void Refresh();

protected:
    void OnCreated() override { Refresh(); }

private:
    void Bind() const;
    Vec2 ParentSize() const;
    // The parent-local point the anchored position is measured from.
    Vec2 AnchorReference() const;
    void Apply();

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    mutable Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // What this rectangle last wrote to its object, to tell others' moves from its own.
    mutable Vec2 appliedPosition;
    Vec2 appliedSize{-1, -1};
    Vec2 appliedPivot{-1, -1};
    mutable bool bound = false;
};

} // namespace engine::ui
