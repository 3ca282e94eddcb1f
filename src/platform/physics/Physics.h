#pragma once

#include "platform/core/Math.h"

#include <limits>

namespace kivrana {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0; // m from the origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
};

namespace Physics {

inline constexpr float kGravity = -9.81f; // m/s², along Y

// The nearest collider (triggers excluded) hit by the ray within maxDistance, in the loaded and the
// persistent scene, leaving out the colliders and bodies on `ignored` and below it (a camera looks
// past its own machine). direction need not be unit length.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit = nullptr,
             const Transform* ignored = nullptr);
inline bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr) {
    return Raycast(origin, direction, std::numeric_limits<float>::infinity(), hit);
}

} // namespace Physics
} // namespace kivrana
