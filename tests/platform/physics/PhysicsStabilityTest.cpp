/*
 * Runs longer scenes and checks that they stay calm and repeatable. PhysicsStability holds each
 * scenario as a member function, and a table of names and member pointers turns them into separate
 * GoogleTest cases through the single test body Holds. The determinism test instead plays one
 * driving scene twice, each time on an engine of its own, and compares the resulting poses.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace kivrana::test {
namespace {

// Declared early because of a circle: StabilityCase holds a pointer to a member of the class, and
// the class names StabilityCase as its parameter type.
class PhysicsStability;

struct StabilityCase {
    const char* name;
    void (PhysicsStability::*run)();
};

// The scenarios must be public, since the table below takes their addresses from outside the
// class.
class PhysicsStability : public PhysicsTest, public ::testing::WithParamInterface<StabilityCase> {
public:
    // Settled on flat ground with no brake: still, and it stays where it is.
    void RestsOnFlatGround() {
        Floor();
        Vehicle car = MakeVehicle({3, 0, -2}, Quaternion::Euler(0, 40, 0));
        t.RunFor(3.0);
        Vector3 start = Pos(car.root);
        for (int i = 0; i < 300; ++i) {
            t.Frames(1);
            ASSERT_LT(car.Speed(), 0.01f) << "frame " << i;
        }
        // Stricter than the speed check: creeping at just under 0.01 m/s for 300 frames, or 5 s,
        // would add up to almost 0.05 m.
        EXPECT_LT(Vector3::Distance(Pos(car.root), start), 0.01f);
    }

    // 980 N·m on the rear wheels holds the machine facing down a 10° slope.
    void BrakeHoldsOnTenDegrees() {
        Quaternion slope = Quaternion::Euler(10, 0, 0); // the ground falls away along +Z
        Floor(slope);
        Vehicle car = MakeVehicle({0, 0, 0}, slope);
        // Gravity pulls the 200 kg machine downhill with 200 * 9.81 * sin 10° = 341 N, which at a
        // wheel radius of 0.4 m is 136 N·m over both rear wheels. Each of them gets 980, so brake
        // torque is not what runs short.
        car.Brake(980);
        t.RunFor(2.0);
        Vector3 start = Pos(car.root);
        t.RunFor(10.0);
        EXPECT_LT(Vector3::Distance(Pos(car.root), start), 0.01f);
    }

    // Machines and crates placed at rest at random spots and headings get no kick.
    void RandomStartPosesGetNoLaunchImpulse() {
        Floor();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> jitter(-1.5f, 1.5f), heading(0, 360);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 100; ++i) {
            // A 10 by 10 grid: i = 37 gives column 7 and row 3, so X 84 and Z 36 before jitter.
            // With 12 m cells and 1.5 m of jitter each way, neighbouring machines start at least 9
            // m apart.
            Vector3 cell(float(i % 10) * 12.0f + jitter(rng), 0, float(i / 10) * 12.0f + jitter(rng));
            Quaternion turn = Quaternion::Euler(0, heading(rng), 0);
            bodies.push_back(MakeVehicle(cell, turn).body);
            GameObject* crate = Box("crate", cell + turn * Vector3(4, 0.5f, 0), Vector3::One(), 30);
            crate->GetTransform()->SetRotation(turn);
            bodies.push_back(crate->GetComponent<Rigidbody>());
        }
        float fastest = 0;
        // Watched from the first frame with no settling time, since a kick from a bad start pose
        // would show up there.
        for (int i = 0; i < 60; ++i) {
            t.Frames(1);
            for (Rigidbody* rb : bodies) {
                fastest = std::max(fastest, rb->Velocity().Magnitude());
            }
        }
        EXPECT_LT(fastest, 0.5f);
    }

    // A 1 kg hook carrying 10 kg on its sling: the cable stays within 5 % of its length.
    void HookCarriesTenTimesItsMass() {
        GameObject* boom = Box("boom", {0, 10, 0}, {0.4f, 0.4f, 0.4f}, 50);
        boom->GetComponent<Rigidbody>()->isKinematic = true;
        GameObject* hook = Box("hook", {0, 9, 0}, {0.3f, 0.3f, 0.3f}, 1);
        auto* joint = hook->AddComponent<ConfigurableJoint>();
        joint->xMotion = joint->zMotion = joint->angularYMotion = ConfigurableJointMotion::Locked;
        joint->yMotion = ConfigurableJointMotion::Limited;
        joint->connectedBody = boom->GetComponent<Rigidbody>();
        joint->anchor = {0, 0.62f, 0};
        joint->SetLinearLimit(3.0f);
        GameObject* load = Box("load", {0, 8.35f, 0}, Vector3::One(), 10);
        load->AddComponent<FixedJoint>()->connectedBody = hook->GetComponent<Rigidbody>();
        t.RunFor(1.0);
        load->GetComponent<Rigidbody>()->SetVelocity({2, 0, 1});
        const Vector3 pivot(0, 9.62f, 0);
        float longest = 0;
        for (int i = 0; i < 600; ++i) {
            t.Frames(1);
            longest = std::max(longest,
                               Vector3::Distance(hook->GetTransform()->TransformPoint(joint->anchor), pivot));
        }
        EXPECT_LE(longest, 3.0f * 1.05f);
        EXPECT_LT(Vector3::Distance(Pos(load), Pos(hook)), 0.7f);
    }
};

TEST_P(PhysicsStability, Holds) {
    (this->*GetParam().run)();
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsStability,
    ::testing::Values(
        StabilityCase{"RestsOnFlatGround", &PhysicsStability::RestsOnFlatGround},
        StabilityCase{"BrakeHoldsOnTenDegrees", &PhysicsStability::BrakeHoldsOnTenDegrees},
        StabilityCase{"RandomStartPoses", &PhysicsStability::RandomStartPosesGetNoLaunchImpulse},
        StabilityCase{"HookCarriesTenTimesItsMass", &PhysicsStability::HookCarriesTenTimesItsMass}),
    [](const auto& param) { return std::string(param.param.name); });

// A scene of a turning machine, a crate stack and a swinging hook, stepped on a fresh engine.
std::vector<Vector3> PosesAfterDriving() {
    struct Run : PhysicsTest {
        // GoogleTest declares TestBody pure virtual, so it needs a body before Run can be created
        // by hand to reach the protected helpers.
        void TestBody() override {}
        std::vector<Vector3> Go() {
            Floor();
            Vehicle car = MakeVehicle({0, 0, 0});
            std::vector<GameObject*> all{car.root};
            for (int i = 0; i < 12; ++i) {
                all.push_back(Box("crate", {float(i % 3) * 1.1f - 1.1f, 0.5f + float(i / 3), 8}));
            }
            t.RunFor(1.0);
            car.Drive(150);
            car.Steer(12);
            t.RunFor(6.0);
            std::vector<Vector3> poses;
            // Two entries per object, position then angles, with the machine first: value 5 in a
            // failure message is the turn of the second crate.
            for (GameObject* o : all) {
                poses.push_back(Pos(o));
                poses.push_back(o->GetTransform()->EulerAngles());
            }
            return poses;
        }
    };
    Run run;
    return run.Go();
}

TEST(PhysicsDeterminism, SameStateAndInputsEndInTheSamePoses) {
    std::vector<Vector3> first = PosesAfterDriving();
    std::vector<Vector3> second = PosesAfterDriving();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "value " << i;
    }
    // Two runs in which nothing moved would agree as well.
    EXPECT_GT(first[0].Magnitude(), 5.0f); // the machine did drive
}

} // namespace
} // namespace kivrana::test
