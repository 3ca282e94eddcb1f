// The edge of the world: every machine, driven flat out at it from a level or the free ride,
// stops inside the world, on its wheels and on the ground.

#include "levels/LevelMachine.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kivrana::test {
namespace {

struct EdgeRun {
    const char* name;
    const char* group;   // the shown group that holds the machine
    const char* machine; // its root
    const char* key;     // what opens the group
    int value;
    int vehicle; // "AracSecimi" of the free ride
};

void PrintTo(const EdgeRun& r, std::ostream* out) {
    *out << r.name;
}

const EdgeRun kRuns[] = {
    {"CraneLevel", "CraneLevel1", "CraneTruck", "CraneLevelAc", 1, 0},
    {"ExcavatorLevel", "ExcavatorLevel1", "Backhoe", "ExcavatorLevelAc", 1, 0},
    {"ForkliftLevel", "ForkliftLevel1", "Forklift", "ForkliftLevelAc", 1, 0},
    {"DemolitionShearLevel", "DemolitionShearLevel1", "Demolition", "DemolitionShearLevelAc", 1, 0},
    {"FreeRideForklift", "FreeRideLevel", "Forklift", "FreeRideLevelAc", 100, 1},
    {"FreeRideBackhoe", "FreeRideLevel", "Backhoe", "FreeRideLevelAc", 100, 2},
    {"FreeRideDemolition", "FreeRideLevel", "Demolition", "FreeRideLevelAc", 100, 3},
};

// Where the drive starts, from the middle of the map: far beyond anything a level or the free
// ride's roads put in the way, and as far from the edge as a machine needs to reach its top speed.
constexpr float kStart = 140.0f;

class WorldEdge : public ::testing::TestWithParam<EdgeRun> {
protected:
    void SetUp() override {
        const EdgeRun& run = GetParam();
        t.store().Set(run.key, run.value);
        if (run.vehicle) {
            t.store().Set("AracSecimi", run.vehicle);
        }
        ASSERT_NO_FATAL_FAILURE(level.Open(t, run.group, run.machine));
        machine = level.machine;
        body = machine->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        restHeight = machine->GetTransform()->Position().y;
    }

    // Sets the machine down at the start, heading away from the middle along the given yaw.
    void Place(float yawDegrees) {
        const float a = yawDegrees * Mathf::Deg2Rad;
        Transform* tr = machine->GetTransform();
        tr->SetPosition({kStart * std::sin(a), restHeight, kStart * std::cos(a)});
        tr->SetRotation(Quaternion::Euler(0, yawDegrees, 0));
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        t.Frames(2);
    }

    TestEngine t;
    LevelMachine level;
    GameObject* machine = nullptr;
    Rigidbody* body = nullptr;
    float restHeight = 0;
};

TEST_P(WorldEdge, DrivenFlatOutAtTheEdgeTheMachineStopsInsideTheWorld) {
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
        SCOPED_TRACE("heading " + std::to_string(int(yaw)));
        Place(yaw);
        const Vector3 from = machine->GetTransform()->Position();
        t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
        float fastest = 0;
        for (int i = 0; i < 60 * 25; ++i) {
            t.Frames(1);
            const Vector3 v = body->Velocity();
            fastest = std::max(fastest, std::hypot(v.x, v.z));
        }
        t.engine().GetInput().SetAxisSource("script", "Vertical", 0);
        t.RunFor(2.0);
        const Vector3 at = machine->GetTransform()->Position();
        const float driven = Vector3::Distance(Vector3{from.x, 0, from.z}, Vector3{at.x, 0, at.z});
        EXPECT_GT(driven, 25.0f) << "it drove towards the edge (top speed " << fastest << " m/s)";
        EXPECT_GT(at.y, -0.5f) << "it fell off the world";
        EXPECT_GT(machine->GetTransform()->Up().y, 0.9f) << "it stands on its wheels";
        RaycastHit hit;
        EXPECT_TRUE(
            Physics::Raycast(at + Vector3{0, 2, 0}, Vector3::Down(), 10, &hit, machine->GetTransform()))
            << "ground under it at " << at.x << ", " << at.z;
        EXPECT_LT(body->Velocity().Magnitude(), 0.5f) << "it came to rest";
    }
}

INSTANTIATE_TEST_SUITE_P(FourMachines, WorldEdge, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<EdgeRun>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
} // namespace kivrana::test
