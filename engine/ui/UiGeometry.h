#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle in a rectangle transform's local units (y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool IsEmpty() const { return !(width > 0) || !(height > 0); }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

// A vector's component along an axis: 0 is x, 1 is y.
inline float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Where children or text sit inside a rectangle.
enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The alignment as fractions: x 0 left to 1 right, y 0 bottom to 1 top.
inline Vec2 AlignmentFractions(Alignment a) {
    const int index = static_cast<int>(a);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

// Inner margins of a layout, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

} // namespace engine::ui
