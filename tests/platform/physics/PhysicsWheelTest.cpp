/*
 * Drives a wheeled vehicle on a flat floor and checks its speed, wheel rpm, steering, suspension
 * and ground contact. Each test first lets the vehicle settle, then sets torque, brake, steer or
 * wheel centres where it needs them, and compares the outcome with bounds taken from simple
 * mechanics. A second fixture repeats settling, driving and braking for several masses.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>

namespace kivrana::test {
namespace {

class PhysicsWheelTest : public PhysicsTest {
protected:
    PhysicsWheelTest() {
        Floor();
        car = MakeVehicle({0, 0, 0});
    }
    // Expects each wheel to turn at the rate that matches the ground speed, v / (2 pi r) * 60. At
    // 10 m/s and a radius of 0.4 m that is about 239 rpm, give or take 7.7. The fixed 0.5 in the
    // tolerance keeps the band open near standstill.
    void ExpectRollingRpm() const {
        for (WheelCollider* w : car.wheels) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(&hit));
            float expected = Vector3::Dot(car.body->Velocity(), car.root->GetTransform()->Forward()) /
                             (2 * Mathf::Pi * w->radius) * 60.0f;
            EXPECT_NEAR(w->Rpm(), expected, std::fabs(expected) * 0.03f + 0.5f);
        }
    }
    Vehicle car;
};

TEST_F(PhysicsWheelTest, AcceleratesCoastsAndBrakesToRest) {
    t.RunFor(1.0);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
    }
    car.Drive(100);
    t.RunFor(5.0);
    float driven = car.Speed();
    EXPECT_GT(driven, 4.0f);
    EXPECT_GT(Pos(car.root).z, 8.0f); // forward is +Z
    EXPECT_NEAR(Pos(car.root).x, 0, 0.05f);
    ExpectRollingRpm();

    car.Drive(0);
    t.RunFor(2.0);
    float coasted = car.Speed();
    // Coasting has to cost some speed, but the next bound keeps it from acting like a brake.
    EXPECT_LT(coasted, driven - 0.3f);
    EXPECT_GT(coasted, driven * 0.5f);

    car.Brake(980);
    t.RunFor(3.0);
    EXPECT_LT(car.Speed(), 0.01f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_NEAR(w->Rpm(), 0, 0.2f);
    }
}

TEST_F(PhysicsWheelTest, DriveTorqueOfTheMachinesGivesABelievableTopSpeed) {
    t.RunFor(1.0);
    car.Drive(25); // the machines' full throttle
    t.RunFor(60.0);
    // Drive 2 (25 - v / 0.4) / 0.4 N: 10 m/s, about 36 km/h, neared with a time constant of 16 s.
    EXPECT_GT(car.Speed(), 9.0f);
    // By that formula the speed after 60 s is 10 (1 - e^(-60 / 16)), about 9.8 m/s, inside both
    // bounds.
    EXPECT_LT(car.Speed(), 10.2f);
    ExpectRollingRpm();
}

TEST_F(PhysicsWheelTest, PositiveSteerTurnsRightWithoutRollingOver) {
    t.RunFor(1.0);
    car.Steer(30);
    car.Drive(100);
    t.RunFor(4.0);
    float yaw = car.root->GetTransform()->EulerAngles().y;
    EXPECT_GT(yaw, 20.0f);
    // A left turn reported as an angle just below 360 would pass the lower bound; this one rejects
    // it.
    EXPECT_LT(yaw, 180.0f);
    EXPECT_GT(Pos(car.root).x, 1.0f); // right of where it started
    EXPECT_GT(Vector3::Dot(car.root->GetTransform()->Up(), Vector3::Up()), 0.97f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
    }
}

TEST_F(PhysicsWheelTest, WheelInTheAirHangsAtFullTravelAndSpinsUnderTorque) {
    t.RunFor(1.0);
    car.root->GetTransform()->SetPosition({0, 3, 0});
    // As a kinematic body the vehicle stays up at y = 3 instead of falling back, so the wheels
    // have no ground to reach.
    car.body->isKinematic = true;
    car.Drive(50);
    t.RunFor(1.0);
    WheelCollider* rear = car.wheels[2];
    EXPECT_FALSE(rear->IsGrounded());
    EXPECT_FALSE(rear->GetGroundHit(nullptr));
    EXPECT_GT(rear->Rpm(), 10.0f);
    EXPECT_NEAR(car.wheels[0]->Rpm(), 0, 1e-3f);
    Vector3 pos;
    Quaternion rot;
    rear->GetWorldPose(&pos, &rot);
    Vector3 top = rear->GetTransform()->Position();
    EXPECT_LT(Vector3::Distance(pos, top - Vector3(0, rear->suspensionDistance, 0)), 1e-3f);
}

TEST_F(PhysicsWheelTest, GroundHitAndPoseSitOnTheGround) {
    t.RunFor(2.0);
    WheelCollider* w = car.wheels[1];
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(&hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_LT(Vector3::Distance(hit.normal, Vector3::Up()), 1e-3f);
    // A quarter of the weight of 200 kg is about 490 N; the 25% band leaves room for an uneven
    // split between the wheels.
    EXPECT_NEAR(hit.force, 200 * 9.81f / 4, 200 * 9.81f / 4 * 0.25f);
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Floor");
    Vector3 pos;
    w->GetWorldPose(&pos, nullptr);
    EXPECT_NEAR(pos.y, w->radius, 1e-3f);
}

TEST_F(PhysicsWheelTest, RaisingTheWheelCentresLowersTheBody) {
    t.RunFor(2.0);
    float before = Pos(car.root).y;
    for (WheelCollider* w : car.wheels) {
        w->center = {0, 0.1f, 0}; // the truck lift moves the centres up: the body sinks
    }
    t.RunFor(2.0);
    EXPECT_NEAR(Pos(car.root).y, before - 0.1f, 0.02f);
}

class PhysicsWheelMass : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// The suspension's stability bounds must hold a toy-light machine and a heavy one alike.
TEST_P(PhysicsWheelMass, MachineSettlesOnItsWheelsAndBrakesHold) {
    Floor();
    Vehicle car = MakeVehicle({0, 0, 0});
    car.body->mass = GetParam();
    t.RunFor(3.0);
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        t.Frames(1);
        // The peak over 120 frames is kept, since a jittering body could happen to be almost still
        // in a single sample.
        fastest = std::max(fastest, car.Speed());
    }
    EXPECT_LT(fastest, 0.01f);
    EXPECT_GT(car.root->GetTransform()->Up().y, 0.999f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
    }
    car.Drive(25);
    t.RunFor(5.0);
    // Two driven wheels give 2 * 25 / 0.4 = 125 N, which moves 8000 kg at about 0.016 m/s², or
    // close to 0.08 m/s after 5 s.
    EXPECT_GT(car.Speed(), 0.02f); // even the heaviest gets going on the machines' torque
    car.Drive(0);
    car.Brake(980);
    t.RunFor(6.0);
    EXPECT_LT(car.Speed(), 0.01f);
}

// int() drops fractions, so two masses with the same whole part would clash in their test names.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsWheelMass, ::testing::Values(2.0f, 200.0f, 8000.0f),
                         [](const auto& param) { return "kg" + std::to_string(int(param.param)); });

} // namespace
} // namespace kivrana::test
