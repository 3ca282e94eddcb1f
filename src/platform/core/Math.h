/*
 * Provides the scalar helpers, vectors, rotations and colours that the rest of the code computes
 * with. They are plain value types: operations return new values, apart from the compound
 * assignments and the mutable index. Rotations are meant to be unit quaternions, which AngleAxis
 * and Euler produce and which rotating a vector and Inverse depend on. Normalizing something too
 * short yields a fixed fallback, not NaN, and other functions test for that.
 */
#pragma once

// The one math module of the game: Y up, Z forward, X right (left-handed), angles in degrees.
// Euler (x, y, z) turns z about Z, then x about X, then y about Y: q = qy * qx * qz.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kivrana {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The shortest length that Normalized() refuses to divide by.
inline constexpr float Epsilon = 1e-6f;

// NaN fails both comparisons and so passes through unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Lerp(2, 10, 0.25) is 4; a factor of 2 is clamped and gives 10.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Goes past the ends: LerpUnclamped(2, 10, 1.5) is 14.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Works for falling ranges as well: InverseLerp(10, 2, 4) is -6 / -8 = 0.75. An empty range gives
// 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Lands exactly on the target without overshooting: from 0 to 10 in steps of 3 it gives 3, 6, 9,
// 10. A negative step moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// t - length * floor(t / length): wraps into [0, length).
inline float Repeat(float t, float length) {
    // floor rounds down for negatives too, so -30 with length 360 becomes 330. The length must be
    // positive.
    float r = t - std::floor(t / length) * length;
    // A tiny negative t can round up to length itself, which lies outside the range and so becomes
    // 0.
    return r >= length ? 0.0f : r;
}
// The tolerance is absolute. Near 1000 neighbouring floats are already about 6e-5 apart, so the
// default there accepts only equal values.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance;
}
} // namespace Mathf

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison, without tolerance; a vector holding NaN is not equal even to itself.
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    // 0 is x, 1 is y, and every other index gives z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector no longer than Epsilon becomes Zero, so callers can detect a missing direction by
    // its length.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > Mathf::Epsilon ? *this / m : Zero();
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Swapping the arguments flips the sign. Cross(Right, Up) is Forward and Cross(Up, Forward) is
    // Right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    // Moves by at most maxDelta and stops exactly on the target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float dist = d.Magnitude();
        // The second test keeps the division below away from a near-zero distance when maxDelta is
        // smaller still.
        if (dist <= maxDelta || dist < Mathf::Epsilon) {
            return target;
        }
        return current + d / dist * maxDelta;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
};

struct Quaternion {
    // The default is the identity, not all zeros, so a fresh Quaternion leaves vectors unturned.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // The axis may have any length above Epsilon. A quaternion stores half the angle: 90 degrees
    // about Up is roughly (0, 0.707, 0, 0.707).
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 n = axis.Normalized();
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor turns first, hence Z, X, Y. A positive x tips Forward downwards:
        // Euler(90, 0, 0) takes it to Down.
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) *
               AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

    // Euler angles of this rotation, each in [0, 360).
    Vector3 EulerAngles() const;

    // a * b applies b first and then a, so the operands can't be swapped in general.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(const Vector3& v) const {
        // v' = q v q^-1, expanded.
        Vector3 u{x, y, z};
        // Two cross products replace two quaternion products, which holds only for unit length.
        // For 90 degrees about Up and v = Forward, t is about (1.414, 0, 0); t * w adds (1, 0, 0)
        // and the last cross product adds (0, 0, -1), giving Right.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q differ here although they turn vectors alike; Angle treats
    // them as the same.
    constexpr bool operator==(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }

    // Flipping the vector part inverts unit quaternions only; there is no division by the squared
    // length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > Mathf::Epsilon ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    bool IsFinite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // fabs makes q and -q count as one rotation, and min keeps rounding from handing acos a
        // value above 1.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Differences below about 0.16 degrees read as exactly 0, since acos magnifies rounding
        // errors near 1.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    // Normalised component-wise blend along the shorter way, factor clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        t = Mathf::Clamp01(t);
        // A negative dot product means b is stored as the farther of its two equivalent forms, so
        // its sign is flipped.
        float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                     a.w + (b.w * sign - a.w) * t};
        return r.Normalized();
    }
    // Unlike Lerp, turns at an even rate over t, save for nearly equal rotations, where it falls
    // back to Lerp.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Rotation whose Z axis points along forward and whose Y axis lies in the plane of forward and up.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // The shortest turn that takes one direction to the other; the lengths of the inputs don't
    // matter.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

struct Color {
    // Opaque white unless set, so multiplying by a default colour changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0 to 0 and 255 to 1, with 51 giving 0.2. Values outside that range are not clamped.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

} // namespace kivrana
