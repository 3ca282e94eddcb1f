/*
 * Checks the tipping body, tailgate and ram of a TruckController in small, countable steps.
 * DumpRig turns the body one degree a frame, so expected angles are whole numbers: damperac takes
 * a degree off, damperkapat adds one, and held buttons and keys do the same on each frame. The
 * tailgate works through a target, tRotation, which the buttons and the key shift by 30 degrees
 * and which the gate then follows over the frames. The body's angle has to be set before the first
 * frame, which reads it into myRotation.
 */
#include "trucks/TruckController.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// A body on the X axis within [-110, 0] at 60 deg/s (1 degree a frame), and a tailgate.
struct DumpRig {
    explicit DumpRig(float startX = -100) {
        GameObject* truck = t.Create("Truck");
        dump = truck->AddComponent<TruckController>();
        body = t.Create("Body", truck->GetTransform())->GetTransform();
        body->SetLocalEulerAngles({startX, 0, 0});
        dump->Arrow_Rotate = body;
        dump->minValue = -110;
        dump->maxValue = 0;
        dump->Arrow_RotateSpeed = 60;
        ramTop = t.Create("HidrolikBtop", truck->GetTransform());
        dump->HidrolikBtop = ramTop;
        gate = t.Create("Gate", body)->GetTransform();
        dump->my_object = gate;
        dump->angelFB = 30;
        dump->key = KeyCode::K;
        dump->Arrow_Rotate_keyA = KeyCode::Alpha1;
        dump->Arrow_Rotate_keyB = KeyCode::Alpha2;
        dump->Arrow_Rotate_keyA_B = KeyCode::Alpha3;
        t.Frames(1);
        // Has to follow the first frame, which would overwrite it. Left as read, a start of -50
        // would be 310, above maxValue, and the next step would clamp it to 0.
        dump->myRotation.x = startX; // the read-back lies in [0, 360); the test works in signed degrees
    }
    // The second frame sees the key released, so that another Press of the same key counts as a
    // new one.
    void Press(KeyCode k) {
        t.engine().GetInput().SetKeyState(k, true);
        t.Frames(1);
        t.engine().GetInput().SetKeyState(k, false);
        t.Frames(1);
    }
    TestEngine t;
    TruckController* dump = nullptr;
    Transform* body = nullptr;
    GameObject* ramTop = nullptr;
    Transform* gate = nullptr;
};

// The check looks one step back: at -105 the sum is -104 and the ram top still shows, at -106 it
// is -105, past -104.95, and it hides.
TEST(TruckController, RamTopHidesOnceTheAngleAndOneStepReachTheMark) {
    DumpRig rig(-103);
    struct Step {
        float x;
        bool shown;
    };
    // After each tip-up step (angle shrinks by 1): shown while x + 1 > -104.95.
    for (Step s : {Step{-104, true}, Step{-105, true}, Step{-106, false}, Step{-107, false}}) {
        rig.dump->damperac();
        EXPECT_NEAR(rig.dump->myRotation.x, s.x, 1e-4f);
        EXPECT_EQ(rig.ramTop->ActiveSelf(), s.shown) << s.x;
    }
    rig.dump->damperkapat(); // -106 + 1 = -105: still at or below the mark
    // Now -105 + 1 = -104 is above the mark, so the ram top comes back at the same angle at which
    // it was last shown on the way up.
    rig.dump->damperkapat();
    EXPECT_NEAR(rig.dump->myRotation.x, -105, 1e-4f);
    EXPECT_TRUE(rig.ramTop->ActiveSelf());
}

// With both buttons held the steps cancel out and the angle stays at -50 for all three frames.
TEST(TruckController, HoldButtonsAndKeysTipInTheirDirections) {
    DumpRig rig(-50);
    rig.dump->damperacbuton();
    rig.dump->damperkapatbuton();
    rig.t.Frames(3);
    EXPECT_NEAR(rig.dump->myRotation.x, -50, 1e-4f);
    // Releases only the closing button. The opening one is still held and takes two degrees off in
    // two frames.
    rig.dump->damperkapatbutondur();
    rig.t.Frames(2);
    EXPECT_NEAR(rig.dump->myRotation.x, -52, 1e-4f);
    EXPECT_FALSE(rig.dump->arronRot);
    rig.dump->damperacbutondur();
    // Alpha3 is the AB key that has to be held along with A. Together they add a degree a frame,
    // from -52 back to -50.
    rig.t.engine().GetInput().SetKeyState(KeyCode::Alpha3, true);
    rig.t.engine().GetInput().SetKeyState(KeyCode::Alpha1, true);
    rig.t.Frames(2);
    EXPECT_NEAR(rig.dump->myRotation.x, -50, 1e-4f);
    EXPECT_TRUE(rig.dump->arronRot);
    rig.t.engine().GetInput().SetKeyState(KeyCode::Alpha3, false);
    rig.t.Frames(2);
    EXPECT_NEAR(rig.dump->myRotation.x, -50, 1e-4f); // A without AB does nothing
}

// Limits and start angle are all in [0, 360) here. The step from 350 would reach 360 and stops at
// 355; read as -10, the start would lie below minValue instead.
TEST(TruckController, StartAngleReadIn360IsClampedInTheSameReading) {
    TestEngine t;
    auto* dump = t.Create("Truck")->AddComponent<TruckController>();
    Transform* body = t.Create("Body")->GetTransform();
    body->SetLocalEulerAngles({350, 0, 0});
    dump->Arrow_Rotate = body;
    dump->minValue = 340;
    dump->maxValue = 355;
    dump->Arrow_RotateSpeed = 600; // 10 degrees a frame
    t.Frames(1);
    EXPECT_NEAR(dump->myRotation.x, 350, 1e-3f);
    dump->damperkapat();
    EXPECT_NEAR(dump->myRotation.x, 355, 1e-3f);
    // No frame has run since damperkapat, so the call itself must have turned the body.
    EXPECT_NEAR(body->LocalEulerAngles().x, 355, 1e-3f);
}

// The flag says which way the next key press goes, not whether the gate is shut: after two
// openings to 60, one press closes to 30 and sets it, and the next opens to 60 again.
TEST(TruckController, TailgateButtonsStackAndTheKeyFollowsTheFlag) {
    DumpRig rig;
    rig.dump->kapakac();
    rig.dump->kapakac();
    EXPECT_LT(Quaternion::Angle(rig.dump->tRotation, Quaternion::AngleAxis(60, {-1, 0, 0})), 0.01f);
    EXPECT_FALSE(rig.dump->a);
    rig.Press(KeyCode::K); // a is false: the key closes once
    EXPECT_TRUE(rig.dump->a);
    EXPECT_LT(Quaternion::Angle(rig.dump->tRotation, Quaternion::AngleAxis(30, {-1, 0, 0})), 0.01f);
    rig.Press(KeyCode::K);
    EXPECT_FALSE(rig.dump->a);
    EXPECT_LT(Quaternion::Angle(rig.dump->tRotation, Quaternion::AngleAxis(60, {-1, 0, 0})), 0.01f);
}

TEST(TruckController, TailgateGlidesWithoutOvershoot) {
    DumpRig rig;
    rig.dump->kapakac();
    // The gate starts 30 degrees from its target, and the angle left may not grow from one frame
    // to the next, save for rounding. Swinging past the target would make it grow.
    float last = 30;
    for (int i = 0; i < 120; ++i) {
        rig.t.Frames(1);
        float left = Quaternion::Angle(rig.gate->LocalRotation(), rig.dump->tRotation);
        EXPECT_LE(left, last + 1e-3f);
        last = left;
    }
    EXPECT_LT(last, 0.1f);
}

TEST(TruckController, RamHalvesFaceEachOther) {
    DumpRig rig;
    Transform* a = rig.t.Create("A")->GetTransform();
    Transform* b = rig.t.Create("B")->GetTransform();
    // B is 5 away from A at the origin, so the unit direction is (3, 0, 4) / 5 = (0.6, 0, 0.8),
    // and B looks along its opposite. A dot product of 1 means the directions agree.
    b->SetPosition({3, 0, 4});
    rig.dump->pisA = a;
    rig.dump->pisB = b;
    rig.t.Frames(1);
    EXPECT_NEAR(Vector3::Dot(a->Forward(), Vector3(0.6f, 0, 0.8f)), 1, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(b->Forward(), Vector3(-0.6f, 0, -0.8f)), 1, 1e-4f);
}

} // namespace
} // namespace kivrana::test
