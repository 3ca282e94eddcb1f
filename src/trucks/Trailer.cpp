/*
 * Couples a trailer to a truck and moves its wheel models along with their colliders. Each frame
 * places the wheels, measures the gap between the two coupling points, updates the icon and
 * handles the join key last, since that step needs the fresh onKey. Coupling and uncoupling set
 * the joint's body, the stand and motorTrailer, which the physics step passes on to the wheels.
 * key_joinTrailer_Bool is true while the trailer is free.
 */
#include "trucks/Trailer.h"

#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace kivrana {

void Trailer::Start() {
    // One angle per wheel collider, all starting at zero whatever the scene had stored.
    rotValue.assign(wCol.size(), 0.0f);
    auto* own = GetGameObject()->GetComponent<Rigidbody>();
    if (own && centerOfMass) {
        // The marker's local position is multiplied by the trailer's scale axis by axis: a marker
        // at y -0.5 on a trailer scaled by 2 gives -1.
        own->centerOfMass = Vector3::Scale(centerOfMass->LocalPosition(), GetTransform()->LocalScale());
    }
}

void Trailer::FrameStep() {
    WheelTrailer();
    // If either point is unset, dist keeps its last value.
    if (pointTrailer && pointTruck) {
        dist = Vector3::Distance(pointTrailer->GetTransform()->Position(),
                                 pointTruck->GetTransform()->Position());
    }
    // Coupling is offered only to a free trailer: a gap of 0.05 qualifies, one of exactly 0.1 does
    // not.
    onKey = dist < 0.1f && key_joinTrailer_Bool;
    if (iconPoint) {
        iconPoint->SetEnabled(onKey);
    }
    JoinKey();
}

void Trailer::JoinKey() {
    TruckSwitch* switches = oNOFFTruckCraneScript.Get();
    // The key counts only while the truck's engine runs, for joining and for releasing alike.
    if (!keyControllerScript || !switches || !switches->TruckEngineRuns() ||
        !Input::GetKeyDown(keyControllerScript->joinTrailer)) {
        return;
    }
    // A press with a free trailer out of reach does nothing. Releasing ignores the distance, and
    // the else keeps one press from joining and releasing at once.
    if (key_joinTrailer_Bool && onKey) {
        if (iconPoint) {
            iconPoint->SetEnabled(false);
        }
        key_joinTrailer_Bool = false;
        JointTrailerTruckON();
        CouplingSound();
    } else if (!key_joinTrailer_Bool) {
        key_joinTrailer_Bool = true;
        JointTrailerTruckOFF();
        CouplingSound();
    }
}

void Trailer::CouplingSound() {
    if (soundTrailer) {
        soundTrailer->PlayOneShot(soundTrailer_Clip, 1.0f);
    }
}

void Trailer::JointTrailerTruckON() {
    if (trailerJoint) {
        trailerJoint->connectedBody = truck.Get();
    }
    if (standTrailer) {
        standTrailer->GetTransform()->SetLocalPosition(standTrailer_UP);
    }
    // Takes effect in the next physics step, on the wheels that touch the ground.
    motorTrailer = 0.01f;
}

void Trailer::JointTrailerTruckOFF() {
    if (trailerJoint) {
        trailerJoint->connectedBody = nullptr;
    }
    if (standTrailer) {
        standTrailer->GetTransform()->SetLocalPosition(standTrailer_DOWN);
    }
    motorTrailer = 0;
}

void Trailer::WheelTrailer() {
    // The y scale alone converts the collider's suspension distance and radius to world lengths.
    const float k = GetTransform()->LocalScale().y;
    const float dt = Time::DeltaTime();
    // Stops at the shortest of the three lists, so a call before Start has sized rotValue stays
    // within bounds.
    for (size_t i = 0; i < wCol.size() && i < wTransform.size() && i < rotValue.size(); ++i) {
        WheelCollider* col = wCol[i].Get();
        Transform* model = wTransform[i].Get();
        if (!col || !model) {
            continue;
        }
        Transform* colT = col->GetTransform();
        Vector3 up = colT->Up();
        Vector3 c = colT->TransformPoint(col->center);
        RaycastHit hit;
        // With suspension 0.2, radius 0.5 and scale 1 the ray reaches 0.7 down. On a hit the
        // model's centre sits one radius above the contact; on a miss the wheel hangs the full 0.2
        // below the collider's centre.
        if (Physics::Raycast(c, -up, (col->suspensionDistance + col->radius) * k, &hit)) {
            model->SetPosition(hit.point + up * col->radius * k);
        } else {
            model->SetPosition(c - up * col->suspensionDistance * k);
        }
        Quaternion q = colT->Rotation();
        model->SetRotation(q * Quaternion::Euler(rotValue[i], 0, q.z));
        // Advanced after the rotation is set, so the new angle shows in the next frame. At 60 rpm
        // and a 0.02 second frame it grows by 4.8.
        rotValue[i] += col->Rpm() * 4 * dt;
    }
}

void Trailer::PhysicsStep() {
    for (auto& w : wCol) {
        if (w) {
            // Written on each step, so a wheel that leaves the ground loses its torque and gets it
            // back on landing.
            w->motorTorque = w->IsGrounded() ? motorTrailer : 0;
        }
    }
}

KIVRANA_COMPONENT(Trailer) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(oNOFFTruckCraneScript);
    KV_FIELD(rbTrailer);
    KV_FIELD(wTransform);
    KV_FIELD(wCol);
    KV_FIELD(centerOfMass);
    KV_FIELD(motorTrailer);
    KV_FIELD(rotValue);
    KV_FIELD(iconPoint);
    KV_FIELD(pointTruck);
    KV_FIELD(pointTrailer);
    KV_FIELD(dist);
    KV_FIELD(onKey);
    KV_FIELD(key_joinTrailer_Bool);
    KV_FIELD(truck);
    KV_FIELD(trailerJoint);
    KV_FIELD(standTrailer);
    KV_FIELD(standTrailer_UP);
    KV_FIELD(standTrailer_DOWN);
    KV_FIELD(soundTrailer);
    KV_FIELD(soundTrailer_Clip);
    KV_OP(JointTrailerTruckON);
    KV_OP(JointTrailerTruckOFF);
    KV_OP(WheelTrailer);
}

} // namespace kivrana
