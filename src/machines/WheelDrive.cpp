/*
 * Drives a wheeled machine: steering goes to the front colliders, motor and brake torque to the
 * rear ones. StartDrive pairs colliders with models and has to run before UpdateWheels has
 * anything to place. Each physics step sets the torques, then poses the models from the colliders.
 * CarMove leaves the throttle in starSCar, from which SoundCar bends the engine pitch.
 */
#include "machines/WheelDrive.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

#include <algorithm>

namespace kivrana {

WheelDrive::WheelData WheelDrive::SetupWheels(Transform* model, WheelCollider* col) {
    WheelData data;
    data.wheelTransform = model;
    data.col = col;
    data.wheelStartPos = model ? model->LocalPosition() : Vector3::Zero();
    return data;
}

void WheelDrive::StartDrive() {
    if (audioSourceCar) {
        audioSourceCar->pitch = startPitch;
    }
    if (rg && COM) {
        rg->centerOfMass = COM->LocalPosition();
    }
    wheels.clear();
    auto add = [this](const std::vector<Ref<WheelCollider>>& cols,
                      const std::vector<Ref<Transform>>& models) {
        for (size_t i = 0; i < cols.size(); ++i) {
            // Pairs by index; a collider without a model gets a null one, and UpdateWheels skips
            // that record.
            wheels.push_back(SetupWheels(i < models.size() ? models[i].Get() : nullptr, cols[i].Get()));
        }
    };
    add(WColForward, wheelsF);
    add(WColBack, wheelsB);
}

void WheelDrive::DriveStep() {
    CarMove(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"));
    UpdateWheels();
}

void WheelDrive::CarMove(float accel, float steer) {
    for (auto& w : WColForward) {
        if (w) {
            w->steerAngle = maxSteer * steer;
        }
    }
    for (auto& w : WColBack) {
        if (!w) {
            continue;
        }
        if (accel != 0) {
            w->brakeTorque = 0;
            w->motorTorque = maxAccel * accel;
        } else {
            // The throttle let go: a motor torque kept from the last step would drive on.
            w->brakeTorque = braking_on_the_go;
            w->motorTorque = 0;
        }
    }
    KeyCode brake = HandBrakeKey();
    // Comes after the throttle block so that a held hand brake replaces the brake torque set
    // there; the motor torque stays as it was.
    if (Input::GetKey(brake)) {
        for (auto& w : WColBack) {
            if (w) {
                w->brakeTorque = maxBrake;
            }
        }
    } else if (Input::GetKeyUp(brake)) {
        for (auto& w : WColBack) {
            if (w) {
                w->brakeTorque = 0;
                w->motorTorque = maxAccel * accel;
            }
        }
    }
    starSCar = accel;
}

void WheelDrive::OnCreated() {
    if (!Enabled()) {
        Park();
    }
}

void WheelDrive::OnDisabled() {
    Park();
}

void WheelDrive::Park() {
    for (auto& w : WColBack) {
        if (w) {
            w->motorTorque = 0;
            // With the default values this is the larger of 50 and 980, so 980.
            w->brakeTorque = std::max(maxBrake, braking_on_the_go);
        }
    }
}

void WheelDrive::UpdateWheels() {
    const float dt = Time::FixedDeltaTime();
    const Vector3 up = GetTransform()->Up();
    for (WheelData& w : wheels) {
        Transform* model = w.wheelTransform.Get();
        WheelCollider* col = w.col.Get();
        if (!model || !col) {
            continue;
        }
        Vector3 p = model->LocalPosition();
        WheelHit hit;
        // Without ground contact the wheel hangs wheelOffset below its start height.
        float height = w.wheelStartPos.y - wheelOffset;
        if (col->GetGroundHit(&hit)) {
            float d = Vector3::Dot(model->Position() - hit.point, up);
            // Shifts the model so that its centre comes to lie one radius above the contact: p.y
            // 0.5, d 0.20 and radius 0.13 give 0.43.
            height = p.y - (d - wheelRadius);
        }
        model->SetLocalPosition({p.x, height, p.z});
        // One turn a minute is 6 degrees a second: 100 rpm over 0.02 s adds 12, and Repeat wraps
        // 355 + 12 to 7.
        w.rotation = Mathf::Repeat(w.rotation + dt * col->Rpm() * 360.0f / 60.0f, 360.0f);
        model->SetLocalEulerAngles({w.rotation, col->steerAngle, 90.0f});
    }
    AfterWheels();
}

void WheelDrive::SoundCar() {
    if (!audioSourceCar) {
        return;
    }
    const float dt = Time::DeltaTime();
    float& pitch = audioSourceCar->pitch;
    // The self-comparison fails only for NaN, which does not equal 0 either, so such a throttle
    // leaves the pitch as it is.
    if (starSCar != 0 && starSCar == starSCar) {
        pitch = Mathf::Lerp(pitch, maxPitch, dt * 0.8f);
    } else if (starSCar == 0) {
        pitch = Mathf::Lerp(pitch, minPitch, dt * 1.5f);
    }
}

float WheelDrive::BodySpeed() const {
    return rg ? rg->Velocity().Magnitude() : 0.0f;
}

} // namespace kivrana
