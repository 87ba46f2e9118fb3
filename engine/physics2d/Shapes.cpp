/*
 * Builds circles and boxes in world space and tests them against points and each other. The two
 * builders also store axis-aligned bounds, which both public tests use to reject distant cases
 * cheaply. What remains is decided by kind: centre distance for two circles, centre inside or
 * nearest edge for a circle and a box, and separating axes for two boxes. Touching counts as
 * overlapping.
 */
#include "engine/physics2d/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Squared distance from p to the segment a-b.
float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    // t is the nearest point's place along the segment, clamped so that beyond an end the end
    // itself is used; a segment of no length takes t as 0 and avoids dividing by zero. For p (5,3)
    // and the segment (0,0) to (4,0), 20/16 clamps to 1 and the result is 1 + 9 = 10.
    const float t = lengthSquared > 0 ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = p - (a + ab * t);
    return Dot(d, d);
}

bool PolygonContains(const std::array<Vec2, 4>& corners, Vec2 p) {
    // Inside a convex outline of either winding: p is on the same side of every edge.
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Zero means p lies on the edge's line; it counts for neither side, which keeps points on
        // the outline inside.
        const float side = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
        if (side > 0) anyPositive = true;
        if (side < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

void Project(const std::array<Vec2, 4>& corners, Vec2 axis, float& low, float& high) {
    low = high = Dot(corners[0], axis);
    for (size_t i = 1; i < corners.size(); ++i) {
        const float v = Dot(corners[i], axis);
        low = std::min(low, v);
        high = std::max(high, v);
    }
}

// Separating axes: the edge normals of both boxes (two each, as opposite edges are parallel).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    for (const WorldShape* s : {&a, &b}) {
        for (size_t i = 0; i < 2; ++i) {
            const Vec2 edge = s->corners[i + 1] - s->corners[i];
            // The normal is not scaled to unit length: both boxes are projected on the same axis,
            // so comparing their ranges still holds.
            const Vec2 axis{-edge.y, edge.x};
            // A box with a zero size has edges of no length, which give no direction to separate
            // along.
            if (axis.x == 0 && axis.y == 0) continue;
            float lowA, highA, lowB, highB;
            Project(a.corners, axis, lowA, highA);
            Project(b.corners, axis, lowB, highB);
            if (highA < lowB || highB < lowA) return false;
        }
    }
    return true;
}

bool CircleBoxOverlap(const WorldShape& circle, const WorldShape& box) {
    // Needed before the edge tests: a small circle deep inside a large box is farther than its
    // radius from every edge.
    if (PolygonContains(box.corners, circle.center)) return true;
    const float r2 = circle.radius * circle.radius;
    for (size_t i = 0; i < box.corners.size(); ++i) {
        if (SegmentDistanceSquared(circle.center, box.corners[i], box.corners[(i + 1) % 4]) <= r2) return true;
    }
    return false;
}

} // namespace

WorldShape WorldShape::Circle(Vec2 center, float radius) {
    WorldShape s;
    s.kind = AreaShape::Circle;
    s.center = center;
    // A negative radius counts as positive, which keeps low from passing high.
    s.radius = std::fabs(radius);
    s.low = center - Vec2{s.radius, s.radius};
    s.high = center + Vec2{s.radius, s.radius};
    return s;
}

WorldShape WorldShape::Box(const Affine& toWorld, Vec2 center, Vec2 size) {
    WorldShape s;
    s.kind = AreaShape::Box;
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const Vec2 local[4] = {{center.x - half.x, center.y - half.y},
                           {center.x + half.x, center.y - half.y},
                           {center.x + half.x, center.y + half.y},
                           {center.x - half.x, center.y + half.y}};
    s.center = toWorld.TransformPoint(Vec3(center)).XY();
    // Starts from a real corner; starting from zero would stretch the bounds to the world origin.
    s.low = s.high = toWorld.TransformPoint(Vec3(local[0])).XY();
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 w = toWorld.TransformPoint(Vec3(local[i])).XY();
        s.corners[i] = w;
        s.low = {std::min(s.low.x, w.x), std::min(s.low.y, w.y)};
        s.high = {std::max(s.high.x, w.x), std::max(s.high.y, w.y)};
    }
    return s;
}

bool ShapeContains(const WorldShape& shape, Vec2 point) {
    if (point.x < shape.low.x || point.x > shape.high.x || point.y < shape.low.y || point.y > shape.high.y) {
        return false;
    }
    if (shape.kind == AreaShape::Circle) {
        const Vec2 d = point - shape.center;
        return Dot(d, d) <= shape.radius * shape.radius;
    }
    return PolygonContains(shape.corners, point);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.high.x < b.low.x || b.high.x < a.low.x || a.high.y < b.low.y || b.high.y < a.low.y) return false;
    if (a.kind == AreaShape::Circle && b.kind == AreaShape::Circle) {
        const Vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        // Comparing squares avoids a square root: radii 1 and 2 with centres 3 apart give 9 <= 9,
        // a touch.
        return Dot(d, d) <= r * r;
    }
    if (a.kind == AreaShape::Circle) return CircleBoxOverlap(a, b);
    if (b.kind == AreaShape::Circle) return CircleBoxOverlap(b, a);
    return BoxesOverlap(a, b);
}

} // namespace engine
