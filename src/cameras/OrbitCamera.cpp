/*
 * Places an orbit camera from a yaw, a pitch and a distance, keeping it clear of walls, floors and
 * the machine itself. OrbitRig::Follow runs OrbitStep, which turns the angles, takes its bounds
 * from OrbitFrame::Of and tries positions with Place; ScrollZoom then changes the distance, which
 * shows at the next step. The angles and the distance are passed by reference, so clamped or
 * raised values carry over from step to step.
 */
#include "cameras/OrbitCamera.h"

#include "cameras/CameraClearance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace kivrana {
namespace {

using CameraClearance::kGap;

constexpr float kPitchStep = 1.0f;   // degrees the pitch rises per try
// The cosine of 60 degrees: surfaces tilted less than that from level count as floors.
constexpr float kFloorNormal = 0.5f; // a surface whose normal rises more than this is a floor

struct Placement {
    Quaternion rotation;
    Vector3 position;
    bool clear = true;
};

// The camera at (pitch, yaw) behind the target, or where the sight line from the frame's
// sightFrom to that point meets a wall, looking at the target. Not clear when that brings it nearer
// than the nearest distance, or when it would lie on or under a floor.
Placement Place(const OrbitFrame& frame, const Vector3& target, float yaw, float pitch, float distance) {
    Placement p;
    p.rotation = Quaternion::Euler(pitch, yaw, 0);
    p.position = target + p.rotation * Vector3{0, 0, -distance};
    Vector3 sight = p.position - frame.sightFrom;
    float length = sight.Magnitude();
    RaycastHit hit;
    // Looks kGap past the wanted point; a wall 8 m along a 10 m sight line puts the camera at 7 m.
    if (length > 0 && Physics::Raycast(frame.sightFrom, sight, length + kGap, &hit, frame.machine)) {
        p.position = frame.sightFrom + sight * (std::max(hit.distance - kGap, 0.0f) / length);
        // A floor hit is refused at any distance, so that OrbitStep raises the pitch instead of
        // pulling the camera in along the ground.
        p.clear = hit.normal.y <= kFloorNormal && Vector3::Distance(p.position, target) >= frame.min;
        // The pulled-in point lies on the line from sightFrom, which may be above the target, so
        // the view is aimed anew; at the target itself there is no direction to look in.
        if (!(p.position == target)) {
            p.rotation = Quaternion::LookRotation(target - p.position);
        }
    }
    p.clear = p.clear && !CameraClearance::NearFloor(p.position, frame.machine);
    return p;
}

} // namespace

OrbitFrame OrbitFrame::Of(Transform* target) {
    OrbitFrame f;
    f.machine = target ? CameraClearance::MachineOf(*target) : nullptr;
    f.sightFrom = target ? target->Position() : Vector3::Zero();
    auto* body = f.machine ? f.machine->GetGameObject()->GetComponent<Rigidbody>() : nullptr;
    Vector3 lo, hi;
    float reach = 0;
    if (body && body->LocalBounds(&lo, &hi)) {
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick lo or hi per axis: i = 5 gives hi.x, lo.y, hi.z.
            Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            Vector3 world = f.machine->Position() + f.machine->Rotation() * corner;
            reach = std::max(reach, Vector3::Distance(world, f.sightFrom));
        }
        float middle = (f.machine->Position() + f.machine->Rotation() * ((lo + hi) * 0.5f)).y;
        // Raised only after the loop, because reach has to be measured from the target itself, as
        // the orbit distance is.
        f.sightFrom.y = std::max(f.sightFrom.y, middle);
    }
    // A farthest corner 4 m away gives bounds of 5 and 45 m; without a body they are 1 and 41 m.
    f.min = reach + kGap;
    f.max = f.min + kReach;
    return f;
}

void OrbitStep(Transform& camera, Transform& target, float& x, float& y, float xSpeed, float ySpeed,
               float yMin, float yMax, float& distance) {
    // At the default 250, one unit of mouse movement turns the view 5 degrees.
    x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
    y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    y = ClampAngle(y, yMin, yMax);
    OrbitFrame frame = OrbitFrame::Of(&target);
    distance = Mathf::Clamp(distance, frame.min, frame.max);
    Vector3 at = target.Position();
    Placement wanted = Place(frame, at, x, y, distance);
    Placement chosen = wanted;
    // Tries rising pitches, the last exactly at yMax: from 83.5 with a limit of 85 it tries 84.5,
    // then 85. y changes only on success, so a failed search keeps the player's pitch.
    for (float pitch = y; !chosen.clear && pitch < yMax;) {
        pitch = std::min(pitch + kPitchStep, yMax);
        chosen = Place(frame, at, x, pitch, distance);
        if (chosen.clear) {
            y = pitch;
        }
    }
    // Shut in on every side: pulled in at the pitch asked for is the least surprise.
    const Placement& p = chosen.clear ? chosen : wanted;
    camera.SetPositionAndRotation(p.position, p.rotation);
}

void ScrollZoom(float& distance, Transform* target) {
    float scroll = Input::GetAxis("Mouse ScrollWheel");
    // Only the sign of the scroll counts, so a fast spin within one step still moves 1 m.
    if (scroll > 0) {
        distance -= 1;
    } else if (scroll < 0) {
        distance += 1;
    }
    OrbitFrame frame = OrbitFrame::Of(target);
    distance = Mathf::Clamp(distance, frame.min, frame.max);
}

void OrbitRig::Describe(PartBuilder<OrbitRig>& part) {
    part.Member(&OrbitRig::distance, "distance");
    part.Member(&OrbitRig::x, "x");
    part.Member(&OrbitRig::y, "y");
    part.Member(&OrbitRig::xSpeed, "xSpeed");
    part.Member(&OrbitRig::ySpeed, "ySpeed");
    part.Member(&OrbitRig::yMinLi, "yMinLi");
    part.Member(&OrbitRig::yMaxLi, "yMaxLi");
}

void OrbitRig::Follow(Transform& camera, Transform* target, bool zoom) {
    if (target) {
        OrbitStep(camera, *target, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    }
    if (zoom) {
        ScrollZoom(distance, target);
    }
}

void OrbitRig::FreezeWhileHeld(KeyCode key) {
    // Works on the press and the release, not on the held state; the release sets the constants,
    // not the speeds the scene gave.
    if (Input::GetKeyDown(key)) {
        xSpeed = ySpeed = 0;
    } else if (Input::GetKeyUp(key)) {
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
    }
}

} // namespace kivrana
