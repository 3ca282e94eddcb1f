#pragma once

// A headless engine with the physics module, a floor, and helpers that make bodies.

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kivrana::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { t.engine().AddModule(std::make_unique<PhysicsModule>()); }

    // A static slab whose top face lies at y = 0 (through the origin when tilted).
    GameObject* Floor(const Quaternion& tilt = Quaternion::Identity(), float size = 200.0f) {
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

    GameObject* Ball(const std::string& name, const Vector3& at, float radius = 0.5f, float mass = 1.0f) {
        GameObject* o = t.Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<SphereCollider>()->radius = radius;
        o->AddComponent<Rigidbody>()->mass = mass;
        return o;
    }

    static Vector3 Pos(GameObject* o) { return o->GetTransform()->Position(); }

    TestEngine t;
};

} // namespace kivrana::test
