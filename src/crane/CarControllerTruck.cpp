/*
 * Drives the truck and raises or lowers its body by shifting the centres of the wheel colliders.
 * While a lift key is held, LiftKeys has LiftTruck make the shift and CheckLiftTruck record which
 * limit is reached; LiftSounds follows the same keys on its own. min_Bool and max_Bool carry the
 * result over to the next key test.
 */
#include "crane/CarControllerTruck.h"

#include "crane/CarControllerCrane.h"
#include "crane/UISpeedTractor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace kivrana {

void CarControllerTruck::Start() {
    StartDrive();
}

void CarControllerTruck::PhysicsStep() {
    DriveStep();
}

void CarControllerTruck::FrameStep() {
    SoundCar();
    UISpeedTractor::ShowSpeed(BodySpeed(), 0, 29);
    SoundHorn(keyControllerScript.Get(), keyHorn_Bool, SoundSus.Get(), horn);
    LiftKeys();
    LiftSounds();
}

void CarControllerTruck::LiftKeys() {
    if (!keyControllerScript) {
        return;
    }
    // min_Bool means the wheels are not yet at minWheelCol; lifting the body pushes them down, so
    // the up key runs towards the minimum.
    if (Input::GetKey(keyControllerScript->uPTruckLift) && storUpTruck && min_Bool) {
        liftTruck_Bool = true;
        LiftTruck();
        CheckLiftTruck();
    }
    if (Input::GetKey(keyControllerScript->downTruckLift) && storUpTruck && max_Bool) {
        liftTruck_Bool = false;
        LiftTruck();
        CheckLiftTruck();
    }
}

void CarControllerTruck::LiftSounds() {
    AudioSource* source = SoundSus ? SoundSus->GetComponent<AudioSource>() : nullptr;
    if (!keyControllerScript || !source) {
        return;
    }
    // The lift clip loops for the up key and plays once for the down key; on release the clip is
    // stopped before the closing sound starts.
    auto follow = [&](KeyCode key, bool loop) {
        if (Input::GetKeyDown(key)) {
            source->clip = suspension;
            source->Play();
            source->loop = loop;
        } else if (Input::GetKeyUp(key)) {
            source->Stop();
            source->PlayOneShot(suspensionStop, 1.0f);
        }
    };
    follow(keyControllerScript->uPTruckLift, true);
    follow(keyControllerScript->downTruckLift, false);
}

void CarControllerTruck::LiftTruck() {
    // Scaled by frame time for an even pace: speed 0.1 over a 0.02 s frame shifts the centres by
    // 0.002.
    const float s = (liftTruck_Bool ? -1.0f : 1.0f) * speedWheelCol * Time::DeltaTime();
    for (auto& w : WColForward) {
        if (w) {
            w->center.y += s;
            // The last front wheel present sets the height that is checked; the back wheels take
            // the same shift unmeasured.
            maxminWheel = w->center.y;
        }
    }
    for (auto& w : WColBack) {
        if (w) {
            w->center.y += s;
        }
    }
}

void CarControllerTruck::CheckLiftTruck() {
    // The clamp makes the exact comparisons below work: with a minimum of -0.1, a height of -0.103
    // becomes -0.1 and min_Bool turns false. Unclamped, a step would jump past the limit without
    // ever equalling it.
    maxminWheel = Mathf::Clamp(maxminWheel, minWheelCol, maxWheelCol);
    min_Bool = maxminWheel != minWheelCol;
    max_Bool = maxminWheel != maxWheelCol;
}

KeyCode CarControllerTruck::HandBrakeKey() const {
    return keyControllerScript ? keyControllerScript->handBrake : KeyCode::None;
}

void CarControllerTruck::AfterWheels() {
    UISpeedTractor::ShowSpeed(BodySpeed(), 0, 29);
}

KIVRANA_COMPONENT(CarControllerTruck) {
    KV_FIELD(keyControllerScript);
    RegisterDriveHead(type);
    KV_FIELD(upTruck);
    RegisterDriveTail(type);
    KV_FIELD(maxWheelCol);
    KV_FIELD(minWheelCol);
    KV_FIELD(speedWheelCol);
    KV_FIELD(maxminWheel);
    KV_FIELD(min_Bool);
    KV_FIELD(max_Bool);
    KV_FIELD(liftTruck_Bool);
    KV_FIELD(suspension);
    KV_FIELD(suspensionStop);
    KV_FIELD(SoundSus);
    KV_FIELD(horn);
    KV_FIELD(keyHorn_Bool);
    KV_FIELD(storUpTruck);
}

} // namespace kivrana
