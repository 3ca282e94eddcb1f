#pragma once

#include "cameras/KeyController.h"
#include "machines/WheelDrive.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace kivrana {

// The crane truck's wheels; its driving is switched off while the crane works.
class CarControllerCrane : public WheelDrive {
public:
    Ref<KeyController> keyControllerScript;
    Vector3 upTruck; // not read
    Ref<GameObject> SoundSus;
    std::shared_ptr<AudioClip> horn;
    bool keyHorn_Bool = false;
    bool blockCarController = true;

    void Start() override;
    void PhysicsStep() override;
    void FrameStep() override;
    void SetHorn(bool on) { keyHorn_Bool = on; }
    // Crane work stops the driving and lowers the engine's idle pitch.
    void SetCraneWork(bool on) {
        blockCarController = !on;
        minPitch = on ? 0.75f : 1.0f;
    }

protected:
    KeyCode HandBrakeKey() const override;
    void AfterWheels() override;
};

// Horn on the beepSound key while the engine runs; shared with the truck.
void SoundHorn(const KeyController* keys, bool keyHorn, GameObject* soundSus,
               const std::shared_ptr<AudioClip>& horn);

} // namespace kivrana
