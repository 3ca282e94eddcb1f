#pragma once

#include "cameras/KeyController.h"
#include "machines/WheelDrive.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace kivrana {

// The truck of the crane-truck scenes: the shared drive plus the truck lift, which raises and
// lowers the body by moving every wheel centre.
class CarControllerTruck : public WheelDrive {
public:
    Ref<KeyController> keyControllerScript;
    Vector3 upTruck;         // not read
    float maxWheelCol = 0;   // m, wheel-centre height with the body fully lowered
    float minWheelCol = 0;   // m, with the body fully raised
    float speedWheelCol = 0; // m/s
    float maxminWheel = 0;   // m, tracked wheel-centre height
    bool min_Bool = true;
    bool max_Bool = true;
    bool liftTruck_Bool = true; // true raises the body
    std::shared_ptr<AudioClip> suspension;
    std::shared_ptr<AudioClip> suspensionStop;
    Ref<GameObject> SoundSus;
    std::shared_ptr<AudioClip> horn;
    bool keyHorn_Bool = false;
    bool storUpTruck = true;

    void Start() override;
    void PhysicsStep() override;
    void FrameStep() override;
    void SetHorn(bool on) { keyHorn_Bool = on; }
    void LiftTruck();
    void CheckLiftTruck();

protected:
    KeyCode HandBrakeKey() const override;
    void AfterWheels() override;

private:
    void LiftKeys();
    void LiftSounds();
};

} // namespace kivrana
