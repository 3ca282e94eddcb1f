/*
 * Checks how the vehicle drives turn throttle, steering and hand brake into torques and angles on
 * their wheel colliders. The crane and parking tests add no physics module, so they read back what
 * the drive last wrote. The hanging-wheel tests add PhysicsModule, let a motor torque spin a real
 * wheel and compare the spin angle and the wheel model with it. The crane and hanging-wheel
 * fixtures run one frame before a test makes its direct CarMove or UpdateWheels calls.
 */
#include "cameras/KeysRig.h"
#include "crane/CarControllerCrane.h"
#include "crane/CarControllerTruck.h"
#include "machines/CarControllerEX.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kivrana::test {
namespace {

// A crane drive with one front and one rear wheel, driving switched off so only direct calls act.
class CraneDriveTest : public ::testing::Test, protected KeysRig {
protected:
    CraneDriveTest() {
        keys->handBrake = KeyCode::Space;
        GameObject* car = t.Create("Car");
        drive = car->AddComponent<CarControllerCrane>();
        drive->keyControllerScript = keys;
        // False is the off state despite the name: with true the component drives itself from the
        // input axes and would overwrite what a direct CarMove call set.
        drive->blockCarController = false;
        front = t.Create("Front", car->GetTransform())->AddComponent<WheelCollider>();
        rear = t.Create("Rear", car->GetTransform())->AddComponent<WheelCollider>();
        drive->WColForward = {front};
        drive->WColBack = {rear};
        t.Frames(1);
    }
    void Key(bool held) { KeysRig::Key(KeyCode::Space, held); }

    CarControllerCrane* drive = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
};

TEST_F(CraneDriveTest, BrakeAndMotorTorquesFollowThrottleAndHandBrake) {
    struct Case {
        const char* name;
        float accel;
        bool held;
        bool released; // the hand brake goes up in this step
        float brake;
        float motor;
    };
    // Every case starts from a motor torque of 10 left by an earlier step at throttle 0.4.
    const Case cases[] = {
        {"coasting brakes 980 and stops driving", 0, false, false, 980, 0},
        {"hand brake while coasting brakes 50", 0, true, false, 50, 0},
        {"release step at throttle 0 frees the wheel", 0, false, true, 0, 0},
        {"throttle drives", 1, false, false, 0, 25},
        {"hand brake while reversing", -0.5f, true, false, 50, -12.5f},
        {"release step while driving", 0.5f, false, true, 0, 12.5f},
    };
    // The first CarMove leaves a torque of 10 behind (0.4 of the full 25), so a case that expects
    // 0 shows that the step cleared it, not that nothing was set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(false);
        drive->CarMove(0.4f, 0);
        // A released case presses first, because a key has to be down before it can go up. The
        // CarMove under test follows without a frame run by this loop, since the release is seen
        // for one frame.
        if (c.held || c.released) {
            Key(true);
        }
        if (c.released) {
            Key(false);
        }
        drive->CarMove(c.accel, 0);
        EXPECT_FLOAT_EQ(rear->brakeTorque, c.brake);
        EXPECT_FLOAT_EQ(rear->motorTorque, c.motor);
        EXPECT_FLOAT_EQ(drive->starSCar, c.accel);
    }
}

// Switched off, or never switched on, the drive leaves its machine on the harder of its two brakes.
TEST(WheelDriveParking, ADriveThatIsOffHoldsItsMachine) {
    struct Case {
        const char* name;
        bool createdOff;
        float maxBrake, braking;
    };
    for (Case c : {Case{"switched off after driving", false, 12000, 2500},
                   Case{"created switched off", true, 12000, 2500},
                   Case{"coasting brake the harder", false, 50, 980}}) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        GameObject* car = t.Create("Car");
        // Built while inactive, so the drive is not switched on before its wheels and both brake
        // values are in place.
        car->SetActive(false);
        auto* drive = car->AddComponent<CarControllerTruck>();
        auto* front = t.Create("Front", car->GetTransform())->AddComponent<WheelCollider>();
        auto* rear = t.Create("Rear", car->GetTransform())->AddComponent<WheelCollider>();
        drive->WColForward = {front};
        drive->WColBack = {rear};
        drive->maxBrake = c.maxBrake;
        drive->braking_on_the_go = c.braking;
        drive->SetEnabled(!c.createdOff);
        car->SetActive(true);
        // Full throttle for three frames makes the two cases that start switched on really drive,
        // so the zero motor torque below has to come from switching off.
        t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
        t.Frames(3);
        drive->SetEnabled(false);
        EXPECT_FLOAT_EQ(rear->motorTorque, 0);
        // max(12000, 2500) gives 12000 and max(50, 980) gives 980; the front wheel stays unbraked
        // because the parking brake goes to WColBack.
        EXPECT_FLOAT_EQ(rear->brakeTorque, std::max(c.maxBrake, c.braking));
        EXPECT_FLOAT_EQ(front->brakeTorque, 0);
    }
}

TEST_F(CraneDriveTest, StepAfterReleaseBrakesWithCoastingTorqueAgain) {
    Key(true);
    Key(false);
    drive->CarMove(0, 0);
    EXPECT_FLOAT_EQ(rear->brakeTorque, 0);
    t.Frames(1);
    drive->CarMove(0, 0);
    EXPECT_FLOAT_EQ(rear->brakeTorque, 980);
}

TEST_F(CraneDriveTest, FrontWheelsSteerAndRearWheelsDrive) {
    // Steering is the second argument times 30 degrees, so -0.5 gives -15, and throttle 1 gives 25
    // on the rear wheel alone.
    drive->CarMove(1, -0.5f);
    EXPECT_FLOAT_EQ(front->steerAngle, -15);
    EXPECT_FLOAT_EQ(front->motorTorque, 0);
    EXPECT_FLOAT_EQ(rear->steerAngle, 0);
    EXPECT_FLOAT_EQ(rear->motorTorque, 25);
}

TEST_F(CraneDriveTest, UnboundHandBrakeNeverBrakes) {
    keys->handBrake = KeyCode::None;
    drive->CarMove(1, 0);
    EXPECT_FLOAT_EQ(rear->brakeTorque, 0);
}

TEST_F(CraneDriveTest, DrivingOffLeavesTorquesAsLastSet) {
    drive->CarMove(1, 1);
    // Were the drive acting on its own, five frames at axis 0 would brake with 980 and straighten
    // the wheels. The torque of 25 and the angle of 30 survive until blockCarController becomes
    // true, and then exactly that happens.
    t.engine().GetInput().SetAxisSource("script", "Vertical", 0);
    t.Frames(5);
    EXPECT_FLOAT_EQ(rear->motorTorque, 25);
    EXPECT_FLOAT_EQ(front->steerAngle, 30);
    drive->blockCarController = true;
    t.Frames(2);
    EXPECT_FLOAT_EQ(rear->brakeTorque, 980);
    EXPECT_FLOAT_EQ(front->steerAngle, 0);
}

TEST_F(CraneDriveTest, EnginePitchFollowsThrottle) {
    auto* source = t.Create("Engine")->AddComponent<AudioSource>();
    drive->audioSourceCar = source;
    drive->minPitch = 0.75f;
    drive->maxPitch = 2;
    source->pitch = 1;
    drive->starSCar = 1;
    drive->SoundCar();
    float dt = t.engine().GetClock().deltaTime;
    // Under throttle the pitch moves towards maxPitch by 0.8 of the gap per second, at rest
    // towards minPitch by 1.5 of it. With a deltaTime of 0.02, 1 rises to 1.016 and then falls to
    // about 1.008.
    EXPECT_FLOAT_EQ(source->pitch, 1 + (2 - 1) * dt * 0.8f);
    drive->starSCar = 0;
    float before = source->pitch;
    drive->SoundCar();
    EXPECT_FLOAT_EQ(source->pitch, before + (0.75f - before) * dt * 1.5f);
    // NaN compares false with every number, so it counts neither as driving nor as resting and
    // must leave the pitch where it was.
    drive->starSCar = std::nanf("");
    before = source->pitch;
    drive->SoundCar();
    EXPECT_FLOAT_EQ(source->pitch, before);
}

// A body held in the air so its wheels hang, with real wheel physics to spin them.
class HangingWheelTest : public ::testing::Test {
protected:
    HangingWheelTest() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        GameObject* car = t.Create("Car");
        car->GetTransform()->SetPosition({0, 10, 0});
        body = car->AddComponent<Rigidbody>();
        // Kinematic, so neither gravity nor the wheel's torque moves the body, and the wheel keeps
        // hanging with nothing under it.
        body->isKinematic = true;
        car->AddComponent<BoxCollider>()->size = {2, 0.5f, 4};
        drive = car->AddComponent<CarControllerEX>();
        GameObject* colObject = t.Create("RearCol", car->GetTransform());
        colObject->GetTransform()->SetLocalPosition({1, 0, -1.5f});
        rear = colObject->AddComponent<WheelCollider>();
        model = t.Create("RearModel", car->GetTransform())->GetTransform();
        model->SetLocalPosition({1, -0.2f, -1.5f});
        drive->WColBack = {rear};
        drive->wheelsB = {model};
        t.Frames(1);
    }

    TestEngine t;
    Rigidbody* body = nullptr;
    CarControllerEX* drive = nullptr;
    WheelCollider* rear = nullptr;
    Transform* model = nullptr;
};

TEST_F(HangingWheelTest, HangingWheelSitsBelowItsStartHeightAndKeepsTurning) {
    drive->maxAccel = 200;
    t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    t.Frames(30);
    EXPECT_NEAR(model->LocalPosition().y, -0.2f - 0.1f, 1e-5f);
    EXPECT_GT(rear->Rpm(), 0);
    Quaternion expected = Quaternion::Euler(drive->wheels[0].rotation, rear->steerAngle, 90);
    EXPECT_LT(Quaternion::Angle(model->LocalRotation(), expected), 0.01f);
}

TEST_F(HangingWheelTest, SpinAngleWrapsBothWays) {
    for (float torque : {500.0f, -500.0f}) {
        SCOPED_TRACE(torque);
        drive->maxAccel = torque;
        t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
        t.Frames(20);
        t.engine().GetInput().SetAxisSource("script", "Vertical", 0);
        // Put right at the edge so that one update must cross it. One rpm is 6 degrees per second:
        // at 100 rpm a step of 0.02 s adds 12 degrees, so 359.99 wraps to 11.99, and at -100 rpm
        // 0.01 wraps to 348.01.
        drive->wheels[0].rotation = torque > 0 ? 359.99f : 0.01f;
        float rpm = rear->Rpm();
        drive->UpdateWheels();
        float expected = Mathf::Repeat((torque > 0 ? 359.99f : 0.01f) + 0.02f * rpm * 6.0f, 360.0f);
        EXPECT_NEAR(drive->wheels[0].rotation, expected, 1e-3f);
        EXPECT_GE(drive->wheels[0].rotation, 0);
        EXPECT_LT(drive->wheels[0].rotation, 360);
        // Proves that the wrap took place, and that the second round's negative torque really
        // reversed the wheel the first round had spun forwards.
        EXPECT_TRUE(torque > 0 ? expected < 180 : expected > 180);
    }
}

TEST(CarControllerEXTest, BrakesOnLeftShiftWhateverTheScene) {
    TestEngine t;
    GameObject* car = t.Create("Car");
    auto* drive = car->AddComponent<CarControllerEX>();
    auto* rear = t.Create("Rear", car->GetTransform())->AddComponent<WheelCollider>();
    drive->WColBack = {rear};
    t.engine().GetInput().SetKeyState(KeyCode::LeftShift, true);
    t.Frames(2);
    EXPECT_FLOAT_EQ(rear->brakeTorque, 50);
}

} // namespace
} // namespace kivrana::test
