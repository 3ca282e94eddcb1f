/*
 * Raycast helpers that hold cameras kGap off walls and floors, leaving out the colliders of the
 * transform given as own.
 */
#include "cameras/CameraClearance.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace kivrana::CameraClearance {

// Climbs to the root without stopping at the first body, so the last match, the outermost, wins.
Transform* MachineOf(Transform& target) {
    Transform* machine = &target;
    for (Transform* t = &target; t; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<Rigidbody>()) {
            machine = t;
        }
    }
    return machine;
}

Vector3 ClearMove(const Vector3& from, const Vector3& to, const Transform* own) {
    Vector3 step = to - from;
    float length = step.Magnitude();
    Vector3 p = to;
    RaycastHit hit;
    // The ray runs kGap past the goal: a 5 m move with a wall at 5.5 m ends at 4.5 m.
    if (length > 0 && Physics::Raycast(from, step, length + kGap, &hit, own)) {
        p = from + step * (std::clamp(hit.distance - kGap, 0.0f, length) / length);
    }
    if (Physics::Raycast(p, Vector3::Down(), kGap, &hit, own)) {
        p.y += kGap - hit.distance;
    }
    return p;
}

bool NearFloor(const Vector3& point, const Transform* own) {
    return Physics::Raycast(point, Vector3::Down(), kGap, nullptr, own);
}

} // namespace kivrana::CameraClearance
