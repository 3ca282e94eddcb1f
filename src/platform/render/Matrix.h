#pragma once

#include "platform/core/Math.h"

#include <array>

namespace kivrana {

// A column-major 4x4 matrix, laid out as GL expects it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[size_t(col * 4 + row)]; }
    float At(int row, int col) const { return m[size_t(col * 4 + row)]; }
    const float* Data() const { return m.data(); }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    // x, y, z, w of the product with (p, 1).
    std::array<float, 4> Project(const Vector3& p) const;
    float Determinant3() const;

    static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // The inverse of a rotation and translation (a camera's or a light's view).
    static Matrix4 View(const Vector3& eye, const Quaternion& rotation);
    // Left-handed: view-space +Z goes into the screen, depth maps to [-1, 1].
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
};

} // namespace kivrana
