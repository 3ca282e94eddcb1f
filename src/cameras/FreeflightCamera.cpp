/*
 * Flies a camera from the physics step: speed keys first, then the turn, then the flight, so a
 * move follows the heading just set. Both axes go through Move, which shifts the camera and then
 * corrects it with CameraClearance.
 */
#include "cameras/FreeflightCamera.h"

#include "cameras/CameraClearance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace kivrana {

KIVRANA_COMPONENT(FreeflightCamera) {
    KV_FIELD(speedNormal);
    KV_FIELD(speedFast);
    KV_FIELD(mouseSensitivityX);
    KV_FIELD(mouseSensitivityY);
    KV_FIELD(rotY);
}

void FreeflightCamera::Start() {
    if (auto* body = GetGameObject()->GetComponent<Rigidbody>()) {
        body->freezeRotation = true;
    }
}

void FreeflightCamera::ChangeSpeed() {
    if (Input::GetKeyDown(KeyCode::Keypad8)) {
        speedNormal += kSpeedStep;
    }
    if (Input::GetKeyDown(KeyCode::Keypad5)) {
        speedNormal -= kSpeedStep;
    }
    // A negative speed would reverse the axes: from 1, keypad 5 gives -1, which is held at 0.
    if (speedNormal < 0) {
        speedNormal = 0;
    }
}

// The mouse axes move only while the view is dragged, so a still mouse leaves the attitude the
// scene gave alone, as a released button did.
void FreeflightCamera::Turn() {
    float dx = Input::GetAxis("Mouse X"), dy = Input::GetAxis("Mouse Y");
    if (dx == 0 && dy == 0) {
        return;
    }
    Transform* t = GetTransform();
    // Pitch builds up in rotY, so the clamp works on a signed angle; stopping short of 90 degrees
    // keeps the view from tipping over.
    rotY = Mathf::Clamp(rotY + dy * mouseSensitivityY, -kPitchLimit, kPitchLimit);
    t->SetLocalEulerAngles({-rotY, t->LocalEulerAngles().y + dx * mouseSensitivityX, 0});
}

void FreeflightCamera::Fly() {
    float s = Input::GetKey(KeyCode::LeftShift) ? speedFast : speedNormal;
    float step = Time::FixedDeltaTime();
    float v = Input::GetAxis("Vertical");
    if (v != 0) {
        // Forward and sideways are separate moves, so a wall ahead that stops the first still lets
        // the second slide along it.
        Move(Vector3{0, 0, v * s * step});
    }
    float h = Input::GetAxis("Horizontal");
    if (h != 0) {
        Move(Vector3{h * s * step, 0, 0});
    }
}

void FreeflightCamera::Move(const Vector3& local) {
    Transform* t = GetTransform();
    Vector3 from = t->Position();
    t->SetLocalPosition(t->LocalPosition() + t->LocalRotation() * local);
    // The shift is made in the parent's space, and reading the position back gives the world point
    // that ClearMove needs.
    Vector3 to = t->Position();
    Vector3 reached = CameraClearance::ClearMove(from, to, t);
    if (!(reached == to)) {
        t->SetPosition(reached);
    }
}

void FreeflightCamera::PhysicsStep() {
    ChangeSpeed();
    Turn();
    Fly();
}

} // namespace kivrana
