#pragma once

#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace kivrana {

// If angle < -360 add 360; then if above 360 subtract 360; then clamp to [min, max].
inline float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return Mathf::Clamp(angle, min, max);
}

// How an orbit camera frames its target's machine. The nearest distance keeps the camera outside the
// machine's body whichever way it looks, the farthest still shows the machine. The sight line to
// the camera is tested from the target raised to the middle of the body, as a target at the
// machine's feet may sink into the ground. Without a target (or a body) the machine is a point.
struct OrbitFrame {
    static constexpr float kReach = 40.0f; // m from the nearest distance to the farthest

    const Transform* machine = nullptr;
    float min = 0, max = 0;
    Vector3 sightFrom;
    static OrbitFrame Of(Transform* target);
};

// The orbit step the three orbit cameras share: the mouse turns yaw x and pitch y by a fixed
// amount per unit of movement (0.02 is a constant, not the frame time), then the camera is placed
// at distance behind the target, looking at it. distance is first held within the OrbitFrame's
// bounds. Where the ground or a collider other than the machine's stands in the way, the
// camera is pulled in front of it; where that would bring it nearer than the nearest distance, or
// onto a floor, the pitch rises until the camera stands clear, and y keeps that pitch.
void OrbitStep(Transform& camera, Transform& target, float& x, float& y, float xSpeed, float ySpeed,
               float yMin, float yMax, float& distance);

// The wheel's tail of the orbit cameras: one metre nearer (wheel up) or farther (down) per step,
// within the target's OrbitFrame bounds.
void ScrollZoom(float& distance, Transform* target);

// What the three orbit cameras share: the orbit about a target at a distance, yaw x and pitch y,
// turned by the mouse at the given speeds within the pitch bounds.
struct OrbitRig {
    static constexpr float kXSpeed = 250.0f; // degrees per unit of mouse movement / 0.02
    static constexpr float kYSpeed = 120.0f;

    float distance = 6; // world units from the target
    float x = 0, y = 0; // yaw and pitch, degrees
    float xSpeed = kXSpeed;
    float ySpeed = kYSpeed;
    float yMinLi = -30;
    float yMaxLi = 85;

    static void Describe(PartBuilder<OrbitRig>& part);

    // One orbit step about the target (without one the camera stays), then, with zoom, the wheel's.
    void Follow(Transform& camera, Transform* target, bool zoom);
    // While the key is held the orbit stands still; released, it turns at the fixed speeds again.
    void FreezeWhileHeld(KeyCode key);
};

} // namespace kivrana
