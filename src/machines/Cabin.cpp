/*
 * Swings two doors and two windows between a start attitude and one turned by an angle. Each frame
 * the keys are checked first, which moves a goal, and then the parts close in on their goals.
 * Start has to run before that, since the goals build on the attitudes it reads.
 */
#include "machines/Cabin.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"

namespace kivrana {

void Hinged::Describe(PartBuilder<Hinged>& part) {
    part.Member(&Hinged::part, "part");
    part.Member(&Hinged::key, "key");
    part.Member(&Hinged::angle, "angle");
}

void Hinged::ReadStartAttitude() {
    goal_ = part ? part->LocalRotation() : Quaternion::Identity();
}

bool Hinged::Toggle() {
    if (!part || !Input::GetKeyDown(key)) {
        return false;
    }
    // Turning the goal, not the current attitude, brings a part back to its start even when
    // toggled in mid-swing: +90, then -90 degrees cancel out.
    goal_ = goal_ * Quaternion::AngleAxis(atStart_ ? angle : -angle, Vector3::Up());
    atStart_ = !atStart_;
    return true;
}

void Hinged::Swing(float smooth) const {
    if (part) {
        // A share of the remaining way: smooth 0.3 at 0.02 s a frame gives 0.06, so the swing
        // slows near the goal.
        part->SetLocalRotation(
            Quaternion::Lerp(part->LocalRotation(), goal_, smooth * 10.0f * Time::DeltaTime()));
    }
}

KIVRANA_COMPONENT(Cabin) {
    type.PartFamily(&Cabin::doors, {"Left", "Right"}, {"Door_{}", "key{}Door", "angelFB_{}Door"});
    type.PartFamily(&Cabin::windows, {"Left", "Right"}, {"Window_{}", "key{}Window", "angelFB_{}Window"});
    KV_FIELD(smooth);
    KV_FIELD(sound_Door);
    KV_FIELD(doorS);
}

void Cabin::Start() {
    for (Hinged* h : {&doors[0], &doors[1], &windows[0], &windows[1]}) {
        h->ReadStartAttitude();
    }
    sound_Door = GetGameObject()->GetComponent<AudioSource>();
}

void Cabin::FrameStep() {
    for (Hinged* h : {&doors[0], &doors[1], &windows[0], &windows[1]}) {
        if (h->Toggle() && sound_Door) {
            sound_Door->PlayOneShot(doorS, kDoorVolume);
        }
    }
    for (const Hinged* h : {&doors[0], &doors[1], &windows[0], &windows[1]}) {
        h->Swing(smooth);
    }
}

} // namespace kivrana
