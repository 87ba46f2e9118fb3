/*
 * Builds, combines and inverts affine transforms, keeping rotation and scale in the first three
 * columns and translation in the fourth. The implicit bottom row is worked into the arithmetic, so
 * no step handles a fourth row.
 */
#include "engine/core/Math.h"

namespace engine {

Affine Affine::FromTrs(Vec3 translation, Vec3 eulerDegrees, Vec3 scale) {
    const float cx = std::cos(eulerDegrees.x * kDegToRad), sx = std::sin(eulerDegrees.x * kDegToRad);
    const float cy = std::cos(eulerDegrees.y * kDegToRad), sy = std::sin(eulerDegrees.y * kDegToRad);
    const float cz = std::cos(eulerDegrees.z * kDegToRad), sz = std::sin(eulerDegrees.z * kDegToRad);
    // R = Ry * Rx * Rz
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int row = 0; row < 3; ++row) {
        // Scaling whole columns makes scale act before rotation: with scale (2, 1, 1) and 90
        // degrees about z, (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0).
        for (int col = 0; col < 3; ++col) a.m[row][col] = r[row][col] * s[col];
    }
    a.m[0][3] = translation.x;
    a.m[1][3] = translation.y;
    a.m[2][3] = translation.z;
    return a;
}

// The product applies o first and this transform second.
Affine Affine::operator*(const Affine& o) const {
    Affine out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            float v = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
            if (col == 3) v += m[row][3];
            out.m[row][col] = v;
        }
    }
    return out;
}

Affine Affine::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant falls with the cube of a uniform scale, so a scale of 0.00001 gives about
    // 1e-15 and counts as degenerate too.
    if (std::fabs(det) < 1e-12f) return Identity();
    const float inv = 1.0f / det;
    Affine out;
    out.m[0][0] = (e * i - f * h) * inv;
    out.m[0][1] = (c * h - b * i) * inv;
    out.m[0][2] = (b * f - c * e) * inv;
    out.m[1][0] = (f * g - d * i) * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[1][2] = (c * d - a * f) * inv;
    out.m[2][0] = (d * h - e * g) * inv;
    out.m[2][1] = (b * g - a * h) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    const Vec3 t = Translation();
    for (int row = 0; row < 3; ++row) {
        // Solving q = M * p + t for p gives inverse(M) * q - inverse(M) * t, so this needs the
        // inverted 3x3 part filled in above.
        out.m[row][3] = -(out.m[row][0] * t.x + out.m[row][1] * t.y + out.m[row][2] * t.z);
    }
    return out;
}

} // namespace engine
