#include "machines/Cabin.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(Cabin) {
    KV_FIELD(Door_Left);
    KV_FIELD(keyLeftDoor);
    KV_FIELD(angelFB_LeftDoor);
    KV_FIELD(smooth);
    KV_FIELD(tRotationLeft_Door);
    KV_FIELD(a);
    KV_FIELD(Door_Right);
    KV_FIELD(keyRightDoor);
    KV_FIELD(angelFB_RightDoor);
    KV_FIELD(tRotationRight_Door);
    KV_FIELD(b);
    KV_FIELD(Window_Left);
    KV_FIELD(keyLeftWindow);
    KV_FIELD(angelFB_LeftWindow);
    KV_FIELD(tRotationLeft_Window);
    KV_FIELD(c);
    KV_FIELD(Window_Right);
    KV_FIELD(keyRightWindow);
    KV_FIELD(angelFB_RightWindow);
    KV_FIELD(tRotationRight_Window);
    KV_FIELD(d);
    KV_FIELD(sound_Door);
    KV_FIELD(doorS);
}

namespace {
Quaternion StartAttitude(const Ref<Transform>& part) {
    return part ? part->LocalRotation() : Quaternion::Identity();
}
} // namespace

void Cabin::Start() {
    tRotationLeft_Door = StartAttitude(Door_Left);
    tRotationRight_Door = StartAttitude(Door_Right);
    tRotationLeft_Window = StartAttitude(Window_Left);
    tRotationRight_Window = StartAttitude(Window_Right);
    sound_Door = GetGameObject()->GetComponent<AudioSource>();
}

// The turn is about the part's own up axis: opened by +angle from the start attitude, closed by −angle.
void Cabin::Toggle(KeyCode key, const Ref<Transform>& part, float angle, Quaternion& target,
                   bool& startAttitude) {
    if (!part || !Input::GetKeyDown(key)) {
        return;
    }
    target = target * Quaternion::AngleAxis(startAttitude ? angle : -angle, Vector3::Up());
    startAttitude = !startAttitude;
    if (sound_Door) {
        sound_Door->PlayOneShot(doorS, kDoorVolume);
    }
}

void Cabin::Swing(const Ref<Transform>& part, const Quaternion& target) const {
    if (part) {
        part->SetLocalRotation(
            Quaternion::Lerp(part->LocalRotation(), target, smooth * 10.0f * Time::DeltaTime()));
    }
}

void Cabin::FrameStep() {
    Toggle(keyLeftDoor, Door_Left, angelFB_LeftDoor, tRotationLeft_Door, a);
    Toggle(keyRightDoor, Door_Right, angelFB_RightDoor, tRotationRight_Door, b);
    Toggle(keyLeftWindow, Window_Left, angelFB_LeftWindow, tRotationLeft_Window, c);
    Toggle(keyRightWindow, Window_Right, angelFB_RightWindow, tRotationRight_Window, d);
    Swing(Door_Right, tRotationRight_Door);
    Swing(Door_Left, tRotationLeft_Door);
    Swing(Window_Right, tRotationRight_Window);
    Swing(Window_Left, tRotationLeft_Window);
}

} // namespace kivrana
