/*
 * Builds the transforms used for drawing and applies them to points. Vectors are columns, so
 * translation sits in column 3 and in a product the right-hand matrix acts first: projection *
 * view * model takes a model point to clip space. The builders start from the identity and write
 * only the entries that differ.
 */
#include "platform/render/Matrix.h"

#include <cmath>

namespace kivrana {

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, col);
            }
            r.At(row, col) = sum;
        }
    }
    return r;
}

// Ignores the bottom row, so it suits affine matrices; a perspective matrix needs Project and a
// division by w.
Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

std::array<float, 4> Matrix4::Project(const Vector3& p) const {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row) {
        r[size_t(row)] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
    }
    return r;
}

// Negative when the matrix mirrors: a scale of (-1, 1, 1) gives -1, which reverses triangle
// winding.
float Matrix4::Determinant3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Vector3 axes[3] = {r * Vector3::Right() * s.x, r * Vector3::Up() * s.y, r * Vector3::Forward() * s.z};
    Matrix4 m;
    for (int col = 0; col < 3; ++col) {
        m.At(0, col) = axes[col].x;
        m.At(1, col) = axes[col].y;
        m.At(2, col) = axes[col].z;
    }
    m.At(0, 3) = t.x;
    m.At(1, 3) = t.y;
    m.At(2, 3) = t.z;
    return m;
}

// The unit axes go in as rows, which inverts the rotation. With no rotation and the eye at z =
// -10, the origin lands at z = 10, in front of the camera.
Matrix4 Matrix4::View(const Vector3& eye, const Quaternion& rotation) {
    Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    Matrix4 m;
    for (int row = 0; row < 3; ++row) {
        m.At(row, 0) = axes[row].x;
        m.At(row, 1) = axes[row].y;
        m.At(row, 2) = axes[row].z;
        m.At(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return m;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4 m;
    m.At(0, 0) = f / aspect;
    m.At(1, 1) = f;
    // With near 1 and far 3 this row is 2z - 3; divided by w = z it gives -1 at the near plane and
    // 1 at the far one.
    m.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    m.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    m.At(3, 2) = 1.0f;
    // The identity's 1 must be cleared, or w would be z + 1.
    m.At(3, 3) = 0.0f;
    return m;
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Matrix4 m;
    m.At(0, 0) = 1.0f / halfWidth;
    m.At(1, 1) = 1.0f / halfHeight;
    // Depth is linear here, as w stays 1: near 0 and far 10 give 0.2z - 1.
    m.At(2, 2) = 2.0f / (farPlane - nearPlane);
    m.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

} // namespace kivrana
