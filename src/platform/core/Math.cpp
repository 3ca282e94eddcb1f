/*
 * Holds the longer quaternion conversions: to Euler angles, between two rotations, and from
 * directions. They share a pattern: normalise the input, treat the degenerate case apart where a
 * division or an inverse function would break down, and return a unit quaternion or wrapped
 * degrees.
 */
#include "platform/core/Math.h"

namespace kivrana {

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix entries of q (column vectors rotate as v' = M v); M = Ry * Rx * Rz.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);

    // For this order of turns m12 is -sin(x). Rounding can push it just past 1, where asin would
    // give NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // The limit is reached about 0.26 degrees from straight up or down, where both arguments of
    // each atan2 approach zero.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: the roll is folded into the yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
        // Values a hair below 360 read as 0 so that angles round-trip.
        return d > 360.0f - 1e-4f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    Quaternion bb = b;
    // q and -q are the same rotation; negating b makes the blend take the shorter way.
    if (d < 0.0f) {
        d = -d;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // For rotations less than about 3.6 degrees apart sin(theta) nears zero, so the division below
    // is avoided and Lerp is close enough.
    if (d > 0.9995f) {
        return Lerp(a, bb, t);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}
        .Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    // Normalized() turns a tiny vector into zero, so a missing direction gives no rotation.
    if (f.SqrMagnitude() < Mathf::Epsilon) {
        return Identity();
    }
    // The order matters: Cross(Up, Forward) is Right, while the reverse would mirror the axes.
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-10f) {
        // Up parallel to forward: any right axis will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes its square root for a component known to be large, which keeps the divisor
    // s well away from zero. For the identity the trace is 3, s is 4 and w is 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) {
        return Identity();
    }
    // Opposite directions have a cross product near zero, so a half turn about some perpendicular
    // axis is used. Right serves to find it unless a itself lies along X.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion times 2cos(angle / 2); normalising removes that factor. If either input is zero,
    // this gives the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

} // namespace kivrana
