#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <vector>

namespace kivrana {

// The drive the three wheel controllers share: front wheels steer, rear wheels drive and brake,
// the wheel models follow the colliders and the engine sound follows the throttle.
class WheelDrive : public Component {
public:
    struct WheelData {
        Ref<Transform> wheelTransform;
        Ref<WheelCollider> col;
        Vector3 wheelStartPos; // m, local
        float rotation = 0;    // degrees, in [0, 360)
    };

    Ref<Rigidbody> rg;
    std::vector<Ref<WheelCollider>> WColForward;
    std::vector<Ref<WheelCollider>> WColBack;
    std::vector<Ref<Transform>> wheelsF;
    std::vector<Ref<Transform>> wheelsB;
    float wheelOffset = 0.1f;      // m
    float wheelRadius = 0.13f;     // m
    float maxSteer = 30;           // degrees
    float maxAccel = 25;           // N·m
    float maxBrake = 50;           // N·m
    float braking_on_the_go = 980; // N·m
    Ref<Transform> COM;
    std::vector<WheelData> wheels;
    float startPitch = 1;
    float minPitch = 0;
    float maxPitch = 0;
    Ref<AudioSource> audioSourceCar;
    float starSCar = 0;

    static WheelData SetupWheels(Transform* model, WheelCollider* col);
    void CarMove(float accel, float steer);
    void UpdateWheels();
    void SoundCar();

    // Nobody drives a machine whose drive is off: it stands on its brakes.
    void OnCreated() override;
    void OnDisabled() override;

protected:
    // Start steps: pitch, centre of mass, wheel records.
    void StartDrive();
    // One physics step: the axes into CarMove, then UpdateWheels.
    void DriveStep();
    float BodySpeed() const; // m/s
    // Rear wheels: no drive, the harder of the hand brake and the coasting brake.
    void Park();
    virtual KeyCode HandBrakeKey() const = 0;
    // Runs after the wheel models are placed (the speed gauge).
    virtual void AfterWheels() {}
};

} // namespace kivrana

#include "platform/core/Register.h"

namespace kivrana {

// The shared fields in their declared order, split where the crane and truck put upTruck.
template <class T> void RegisterDriveHead(TypeBuilder<T>& type) {
    KV_FIELD(rg);
    KV_FIELD(WColForward);
    KV_FIELD(WColBack);
}
template <class T> void RegisterDriveTail(TypeBuilder<T>& type) {
    KV_FIELD(wheelsF);
    KV_FIELD(wheelsB);
    KV_FIELD(wheelOffset);
    KV_FIELD(wheelRadius);
    KV_FIELD(maxSteer);
    KV_FIELD(maxAccel);
    KV_FIELD(maxBrake);
    KV_FIELD(braking_on_the_go);
    KV_FIELD(COM);
    KV_FIELD(startPitch);
    KV_FIELD(minPitch);
    KV_FIELD(maxPitch);
    KV_FIELD(audioSourceCar);
    KV_FIELD(starSCar);
}

} // namespace kivrana
