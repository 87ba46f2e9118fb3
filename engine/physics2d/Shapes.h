#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine {

enum class AreaShape {
    Box = 0,
    Circle = 1,
};

// An area's shape in world units: a circle, or a box as the four corners of
// its (possibly rotated) outline, with the axis-aligned bounds of either.
struct WorldShape {
    AreaShape kind = AreaShape::Box;
    Vec2 center;
    float radius = 0;             // circles
    std::array<Vec2, 4> corners;  // boxes, in order around the outline
    Vec2 low, high;               // bounds

    static WorldShape Circle(Vec2 center, float radius);
    // The box of this size around `center` in the local space of `toWorld`.
    static WorldShape Box(const Affine& toWorld, Vec2 center, Vec2 size);
};

// True when the point is inside or on the edge of the shape.
bool ShapeContains(const WorldShape& shape, Vec2 point);
// True when the two shapes share at least one point.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

} // namespace engine
