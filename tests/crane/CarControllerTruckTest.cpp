/*
 * Checks the truck's suspension lift by holding its two lift keys on a headless engine and reading
 * the wheel colliders' centres after a set number of frames. The fixture links keys, truck,
 * colliders and sound source by hand, then runs one frame before a test begins. Raising the body
 * lowers the centres' y, so the upper limit of the lift is the smaller number.
 */
#include "crane/CarControllerTruck.h"
#include "platform/physics/PhysicsModule.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// Two front and one rear wheel centre at 0.5 m; the body rises until the centres reach 0.2 m.
class TruckLiftTest : public ::testing::Test {
protected:
    TruckLiftTest() {
        auto* keys = t.Create("Keys")->AddComponent<KeyController>();
        keys->uPTruckLift = KeyCode::U;
        keys->downTruckLift = KeyCode::J;
        GameObject* car = t.Create("Truck");
        truck = car->AddComponent<CarControllerTruck>();
        truck->keyControllerScript = keys;
        for (int i = 0; i < 3; ++i) {
            auto* w = t.Create("W", car->GetTransform())->AddComponent<WheelCollider>();
            w->center.y = 0.5f;
            (i < 2 ? truck->WColForward : truck->WColBack).push_back(w);
        }
        truck->minWheelCol = 0.2f;
        truck->maxWheelCol = 0.5f;
        truck->speedWheelCol = 3; // 0.05 m a frame at 60 frames a second
        sound = t.Create("Sus")->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        truck->SoundSus = sound->GetGameObject();
        truck->suspension = AudioClip::Load("sounds/suspension.wav");
        t.Frames(1);
    }
    void Hold(KeyCode k, bool held) { t.engine().GetInput().SetKeyState(k, held); }
    float Front() const { return truck->WColForward[0]->center.y; }

    TestEngine t;
    CarControllerTruck* truck = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(TruckLiftTest, RaisesToTheLimitThenOnlyLowers) {
    Hold(KeyCode::U, true);
    // Six steps of 0.05 m take the centres from 0.5 to 0.2, so 20 frames hold the key well past
    // the limit.
    t.Frames(20);
    EXPECT_FALSE(truck->min_Bool);
    EXPECT_TRUE(truck->max_Bool);
    EXPECT_FLOAT_EQ(truck->maxminWheel, 0.2f);
    float top = Front();
    EXPECT_LE(top, 0.2f + 1e-4f);
    EXPECT_GT(top, 0.2f - 0.051f); // the step that reaches the limit is the last one
    EXPECT_FLOAT_EQ(truck->WColBack[0]->center.y, top);
    t.Frames(3);
    EXPECT_FLOAT_EQ(Front(), top);
    Hold(KeyCode::U, false);
    Hold(KeyCode::J, true);
    // One lowering step is enough to leave the limit and set min_Bool again.
    t.Frames(1);
    EXPECT_GT(Front(), top);
    EXPECT_FALSE(truck->liftTruck_Bool);
    EXPECT_TRUE(truck->min_Bool);
}

TEST_F(TruckLiftTest, BothKeysMakeOneRaiseAndOneLowerStep) {
    Hold(KeyCode::U, true);
    t.Frames(2);
    float y = Front();
    Hold(KeyCode::J, true);
    t.Frames(3);
    // After two raising frames the centre is near 0.4; each later frame takes 0.05 off and adds it
    // back.
    EXPECT_NEAR(Front(), y, 1e-5f);
}

TEST_F(TruckLiftTest, SuspensionSoundFollowsTheKeysAtALimit) {
    // With storUpTruck false the raise key leaves the centres at 0.5, yet the clip still loops
    // while it is held.
    truck->storUpTruck = false;
    Hold(KeyCode::U, true);
    t.Frames(1);
    EXPECT_TRUE(sound->ClipPlaying());
    EXPECT_TRUE(sound->loop);
    EXPECT_FLOAT_EQ(Front(), 0.5f);
    Hold(KeyCode::U, false);
    t.Frames(1);
    EXPECT_FALSE(sound->ClipPlaying());
    Hold(KeyCode::J, true);
    t.Frames(1);
    EXPECT_FALSE(sound->loop);
}

} // namespace
} // namespace kivrana::test
