/*
 * Provides small value types for vectors, colours and affine transforms, with the arithmetic,
 * interpolation and tolerance checks that go with them. The arithmetic operators return new
 * values, while the compound assignments change their left side. The Lerp overloads are built from
 * the +, - and scalar * of the type they blend. Affine sends points and directions through the
 * same matrix and differs only in whether translation counts.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 180 becomes kPi.
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so dividing a vector by its own Length needs a test for the zero
    // vector first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed; XY goes the other way and drops z.
    constexpr explicit Vec3(Vec2 v, float zValue = 0) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // Exact comparison of each component; for computed values, where rounding leaves small
    // differences, use NearlyEqual.
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour with components from 0 to 1.
struct Color {
    // A default colour is opaque white, whereas a default vector is zero.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    // Inputs are not clamped: 51 becomes 0.2, and 510 would become 2.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha takes part, and results may leave the 0 to 1 range. Lerp depends on that, since b - a
    // is negative wherever a component falls.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    // Components above 1 still count as white, but alpha must be full as well, so a translucent
    // white does not.
    constexpr bool IsWhite() const { return r >= 1 && g >= 1 && b >= 1 && a >= 1; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// t is not clamped, so values outside 0 to 1 extrapolate: Lerp(10, 20, 1.5) gives 25. Pass t
// through Clamp01 to stay between the ends.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The tolerance is absolute, not relative. Floats near 10000 are about 0.001 apart, so at that
// size the default epsilon accepts only equal values.
inline bool NearlyEqual(float a, float b, float epsilon = 1e-4f) { return std::fabs(a - b) <= epsilon; }
// Each axis is tested by itself, so the distance between two accepted points can be slightly more
// than epsilon.
inline bool NearlyEqual(Vec3 a, Vec3 b, float epsilon = 1e-4f) {
    return NearlyEqual(a.x, b.x, epsilon) && NearlyEqual(a.y, b.y, epsilon) && NearlyEqual(a.z, b.z, epsilon);
}

// Column-major 3D affine transform (rotation, scale and translation); the
// bottom row is implicitly (0, 0, 0, 1).
struct Affine {
    // Indexed as m[row][column], with the translation in column 3; the default value is the
    // identity.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine Identity() { return {}; }
    // Scale, then rotate (z, then x, then y: the same order as Euler angles in degrees), then translate.
    static Affine FromTrs(Vec3 translation, Vec3 eulerDegrees, Vec3 scale);

    Vec3 TransformPoint(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Leaves out the translation column, so a direction does not change when the transform moves.
    // Scale still applies, so a unit vector may come out with another length.
    Vec3 TransformVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Affine operator*(const Affine& o) const;
    // Inverse of an invertible transform; a degenerate one (a zero scale) gives the identity.
    Affine Inverse() const;
};

} // namespace engine
