/*
 * Drives the crane truck: the physics step works the wheels unless crane work has switched driving
 * off, while the frame step keeps the engine sound, speed display and horn going either way.
 */
#include "crane/CarControllerCrane.h"

#include "crane/UISpeedTractor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace kivrana {

void SoundHorn(const KeyController* keys, bool keyHorn, GameObject* soundSus,
               const std::shared_ptr<AudioClip>& horn) {
    // The key test reads the press, not the hold, so one press sounds the horn once.
    if (!keys || !keyHorn || !soundSus || !Input::GetKeyDown(keys->beepSound)) {
        return;
    }
    if (auto* source = soundSus->GetComponent<AudioSource>()) {
        source->PlayOneShot(horn, 1.0f);
    }
}

void CarControllerCrane::Start() {
    StartDrive();
}

void CarControllerCrane::PhysicsStep() {
    // True lets the truck drive; SetCraneWork(true) clears it.
    if (blockCarController) {
        DriveStep();
    }
}

void CarControllerCrane::FrameStep() {
    SoundCar();
    UISpeedTractor::ShowSpeed(BodySpeed(), 0, 29);
    SoundHorn(keyControllerScript.Get(), keyHorn_Bool, SoundSus.Get(), horn);
}

KeyCode CarControllerCrane::HandBrakeKey() const {
    // Without a key table the hand brake gets None, which no press matches.
    return keyControllerScript ? keyControllerScript->handBrake : KeyCode::None;
}

void CarControllerCrane::AfterWheels() {
    UISpeedTractor::ShowSpeed(BodySpeed(), 0, 29);
}

KIVRANA_COMPONENT(CarControllerCrane) {
    KV_FIELD(keyControllerScript);
    RegisterDriveHead(type);
    KV_FIELD(upTruck);
    RegisterDriveTail(type);
    KV_FIELD(SoundSus);
    KV_FIELD(horn);
    KV_FIELD(keyHorn_Bool);
    KV_FIELD(blockCarController);
}

} // namespace kivrana
