#pragma once

// A headless engine with the physics module, a floor, and helpers that make bodies.

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace kivrana::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { t.engine().AddModule(std::make_unique<PhysicsModule>()); }

    // A static slab whose top face lies at y = 0 (through the origin when tilted).
    GameObject* Floor(const Quaternion& tilt = Quaternion::Identity(), float size = 2000.0f) {
        GameObject* o = t.Create("Floor");
        o->GetTransform()->SetPositionAndRotation(tilt * Vector3(0, -0.5f, 0), tilt);
        o->AddComponent<BoxCollider>()->size = {size, 1, size};
        return o;
    }

    GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size = Vector3::One(),
                    float mass = 1.0f) {
        GameObject* o = t.Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }

    // A kinematic boom head at y = 10 and a 1 kg hook a metre under it, not yet hung.
    struct BoomAndHook {
        GameObject* boom = nullptr;
        GameObject* hook = nullptr;
    };
    BoomAndHook MakeBoomAndHook() {
        BoomAndHook made;
        made.boom = Box("boom", {0, 10, 0}, {0.4f, 0.4f, 0.4f}, 50);
        made.boom->GetComponent<Rigidbody>()->isKinematic = true;
        made.hook = Box("hook", {0, 9, 0}, {0.3f, 0.3f, 0.3f}, 1);
        return made;
    }
    // Hangs the hook from the boom head as the crane does: X and Z locked, Y limited, no turning
    // about Y, and the hook's drag.
    static ConfigurableJoint* Hang(const BoomAndHook& rig, float limit) {
        auto* j = rig.hook->AddComponent<ConfigurableJoint>();
        j->xMotion = ConfigurableJointMotion::Locked;
        j->yMotion = ConfigurableJointMotion::Limited;
        j->zMotion = ConfigurableJointMotion::Locked;
        j->angularYMotion = ConfigurableJointMotion::Locked;
        j->connectedBody = rig.boom->GetComponent<Rigidbody>();
        j->anchor = {0, 0.62f, 0};
        j->SetLinearLimit(limit);
        rig.hook->GetComponent<Rigidbody>()->drag = 2;
        return j;
    }

    GameObject* Ball(const std::string& name, const Vector3& at, float radius = 0.5f, float mass = 1.0f) {
        GameObject* o = t.Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<SphereCollider>()->radius = radius;
        o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }

    // A 200 kg four-wheeled machine (2 m x 4 m, wheels of radius 0.4 m) standing on its wheels at `at`.
    struct Vehicle {
        GameObject* root = nullptr;
        Rigidbody* body = nullptr;
        std::array<WheelCollider*, 4> wheels{}; // front left, front right, rear left, rear right

        void Drive(float torque) { wheels[2]->motorTorque = wheels[3]->motorTorque = torque; }
        void Brake(float torque) { wheels[2]->brakeTorque = wheels[3]->brakeTorque = torque; }
        void Steer(float degrees) { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }
        float Speed() const { return body->Velocity().Magnitude(); }
    };
    Vehicle MakeVehicle(const Vector3& at, const Quaternion& rotation = Quaternion::Identity()) {
        Vehicle v;
        v.root = t.Create("vehicle");
        v.root->GetTransform()->SetPositionAndRotation(at + rotation * Vector3(0, 0.54f, 0), rotation);
        auto* hull = v.root->AddComponent<BoxCollider>();
        hull->size = {2, 0.5f, 4};
        v.body = v.root->AddComponent<Rigidbody>();
        v.body->mass = 200;
        v.body->centerOfMass = {0, -0.2f, 0};
        const Vector3 corners[] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = t.Create("wheel" + std::to_string(i), v.root->GetTransform());
            w->GetTransform()->SetLocalPosition(corners[i]);
            v.wheels[size_t(i)] = w->AddComponent<WheelCollider>();
            v.wheels[size_t(i)]->radius = 0.4f;
        }
        return v;
    }

    static Vector3 Pos(GameObject* o) { return o->GetTransform()->Position(); }

    TestEngine t;
};

} // namespace kivrana::test
