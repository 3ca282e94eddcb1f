/*
 * Drives three components by setting input and stepping frames: a cabin whose doors and windows
 * swing on key presses, a camera that orbits a target by mouse, and a camera that flies on a
 * physics body. Each fixture builds its objects in its constructor; a test then sets input, runs
 * frames and reads the component's fields or its transform. Input takes effect in the frames that
 * follow it, so the frame counts between calls are part of what is tested.
 */
#include "backhoe/Cabin.h"
#include "backhoe/CameraOrbitEx.h"
#include "backhoe/FreeflightCamera.h"
#include "backhoe/MachineTestSupport.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace kivrana::test {
namespace {

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

// The left door starts turned by 15 degrees, so a swing measured from zero instead of from the
// door's own start would show.
class CabinTest : public MachineTest {
protected:
    CabinTest() {
        GameObject* cab = t.Create("Cabin");
        sound = Sound(cab);
        door = Part("Door_Left", cab->GetTransform());
        door->SetLocalEulerAngles({0, 15, 0});
        start = door->LocalRotation();
        cabin = cab->AddComponent<Cabin>();
        cabin->Door_Left = door;
        cabin->Door_Right = Part("Door_Right", cab->GetTransform());
        cabin->Window_Left = Part("Window_Left", cab->GetTransform());
        cabin->Window_Right = Part("Window_Right", cab->GetTransform());
        cabin->keyLeftDoor = KeyCode::L;
        cabin->keyRightWindow = KeyCode::P;
        cabin->angelFB_LeftDoor = 70;
        cabin->angelFB_RightWindow = 40;
        cabin->doorS = sound->clip;
    }

    // The frame after the release lets the key be seen as up, so that a second Tap counts as a new
    // press. Two frames of swing have therefore passed when it returns.
    void Tap(KeyCode key) {
        Hold({key});
        Frames(1);
        Release({key});
        Frames(1);
    }

    AudioSource* sound = nullptr;
    Cabin* cabin = nullptr;
    Transform* door = nullptr;
    Quaternion start;
};

TEST_F(CabinTest, TheFirstPressOpensByTheAngleAboutTheDoorsOwnUpAxisAndTheSecondClosesIt) {
    Tap(KeyCode::L);
    EXPECT_FALSE(cabin->a);
    Frames(300);
    // 15 at the start plus the 70 of angelFB_LeftDoor.
    EXPECT_NEAR(door->LocalEulerAngles().y, 85, 0.1f);
    Tap(KeyCode::L);
    EXPECT_TRUE(cabin->a);
    Frames(300);
    EXPECT_LT(AngleBetween(door->LocalRotation(), start), 0.1f);
}

TEST_F(CabinTest, EachPressPlaysTheDoorSoundOnceAtVolumePointSeven) {
    Hold({KeyCode::L});
    Frames(3); // held: one press
    ASSERT_EQ(sound->OneShots().size(), 1u);
    EXPECT_FLOAT_EQ(sound->OneShots()[0].volumeScale, 0.7f);
    Release({KeyCode::L});
    Frames(1);
    Tap(KeyCode::P);
    EXPECT_EQ(sound->OneShots().size(), 2u);
}

TEST_F(CabinTest, ThePartSwingsSmoothlyAndNeverOvershoots) {
    Tap(KeyCode::L); // two frames of swing
    float previous = AngleBetween(door->LocalRotation(), cabin->tRotationLeft_Door);
    EXPECT_GT(previous, 60);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        float left = AngleBetween(door->LocalRotation(), cabin->tRotationLeft_Door);
        // The angle between two rotations has no sign, so a door moving on past its goal would
        // make it grow again; the margin is for float rounding.
        EXPECT_LE(left, previous + 1e-3f);
        previous = left;
    }
    EXPECT_LT(previous, 2);
}

TEST_F(CabinTest, APressDuringTheSwingRetargetsAtOnce) {
    Tap(KeyCode::L);
    Frames(5);
    Tap(KeyCode::L);
    // The goal is back at the start rotation at once, while the door itself still has to swing
    // there.
    EXPECT_LT(AngleBetween(cabin->tRotationLeft_Door, start), 1e-3f);
    Frames(300);
    EXPECT_LT(AngleBetween(door->LocalRotation(), start), 0.1f);
}

class OrbitTest : public MachineTest {
protected:
    OrbitTest() {
        target = Part("Machine");
        target->SetPosition({3, 1, 2});
        cam = t.Create("Camera")->AddComponent<CameraOrbitEx>();
        cam->target_Car = target;
    }
    void Mouse(float dx, float dy, float scroll = 0) {
        t.engine().GetInput().AddMouseDelta(dx, dy);
        t.engine().GetInput().AddScroll(scroll);
        Frames(1);
    }
    Vector3 CamPos() const { return cam->GetTransform()->Position(); }

    Transform* target = nullptr;
    CameraOrbitEx* cam = nullptr;
};

TEST_F(OrbitTest, AnEditorSetPitchOf400BecomesFortyAtTheFirstStep) {
    cam->y = 400;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->y, 40);
}

TEST_F(OrbitTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float in, min, max, out;
    };
    // -400 wraps to -40 and is then clamped to -30; -370 wraps to -10. 800 loses a single turn and
    // stays at 440, which the wide limits let through.
    for (const Case& c : {Case{400, -30, 85, 40}, Case{-400, -30, 85, -30}, Case{-370, -90, 90, -10},
                          Case{800, -1000, 1000, 440}, Case{10, 20, 30, 20}}) {
        EXPECT_FLOAT_EQ(CameraOrbitEx::ClampAngle(c.in, c.min, c.max), c.out) << c.in;
    }
}

TEST_F(OrbitTest, MouseTurnsByAFixedAmountPerUnitAndThePitchStaysWithinItsLimits) {
    Mouse(1, 0);
    EXPECT_FLOAT_EQ(cam->x, 5); // 1 x 250 x 0.02
    Mouse(0, -10);
    EXPECT_FLOAT_EQ(cam->y, 24); // 10 x 120 x 0.02
    // 24 + 100 x 120 x 0.02 would be 264, so the upper limit holds it at 85.
    Mouse(0, -100);
    EXPECT_FLOAT_EQ(cam->y, 85);
    EXPECT_NEAR(Vector3::Distance(CamPos(), target->Position()), 6, 1e-4f);
    Vector3 toTarget = (target->Position() - CamPos()).Normalized();
    EXPECT_NEAR(Vector3::Dot(cam->GetTransform()->Forward(), toTarget), 1, 1e-4f);
}

TEST_F(OrbitTest, ScrollingThroughZeroPutsTheCameraOnTheOtherSide) {
    Frames(1);
    Vector3 behind = CamPos() - target->Position();
    for (int i = 0; i < 6; ++i) {
        Mouse(0, 0, 1);
    }
    // The distance starts at 6 and each scroll of 1 takes 1 off. Zero is no stop: the next scroll
    // gives -1.
    EXPECT_FLOAT_EQ(cam->distance, 0);
    Mouse(0, 0, 1);
    EXPECT_FLOAT_EQ(cam->distance, -1);
    Frames(1); // the scroll follows the orbit step: the next step places it
    Vector3 now = CamPos() - target->Position();
    EXPECT_NEAR(Vector3::Dot(now.Normalized(), behind.Normalized()), -1, 1e-4f);
    // A scroll of -3 changes the distance by 1, from -1 to 0, and not by 3.
    Mouse(0, 0, -3);
    EXPECT_FLOAT_EQ(cam->distance, 0);
}

TEST_F(OrbitTest, RightShiftFreezesTheOrbitAndItsReleaseRestoresTheFixedSpeeds) {
    // Speeds other than 250 and 120 show that the release sets fixed values and does not bring
    // back the ones from before the freeze.
    cam->xSpeed = 100;
    cam->ySpeed = 50;
    Hold({KeyCode::RightShift});
    Frames(1);
    Mouse(3, 3);
    EXPECT_FLOAT_EQ(cam->x, 0);
    EXPECT_FLOAT_EQ(cam->y, 0);
    Release({KeyCode::RightShift});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->xSpeed, 250);
    EXPECT_FLOAT_EQ(cam->ySpeed, 120);
}

TEST_F(OrbitTest, WithoutATargetOnlyTheTailsRun) {
    cam->target_Car = nullptr;
    cam->GetTransform()->SetPosition({7, 7, 7});
    Mouse(2, 2, 1);
    // Turning and placing need a target, but the zoom does not: the distance still goes from 6 to
    // 5.
    EXPECT_FLOAT_EQ(cam->x, 0);
    EXPECT_FLOAT_EQ(cam->distance, 5);
    EXPECT_EQ(CamPos(), (Vector3{7, 7, 7}));
}

class FreeflightTest : public MachineTest {
protected:
    FreeflightTest() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        GameObject* o = t.Create("Flycam");
        body = o->AddComponent<Rigidbody>();
        body->useGravity = false;
        cam = o->AddComponent<FreeflightCamera>();
    }
    Rigidbody* body = nullptr;
    FreeflightCamera* cam = nullptr;
};

TEST_F(FreeflightTest, ItsBodysRotationIsFrozenAtStart) {
    Frames(1);
    EXPECT_TRUE(body->freezeRotation);
}

// The keys are read in the physics step: the first frame has none, frames 3 and 5 have one each.
TEST_F(FreeflightTest, KeypadEightAndFiveChangeTheSpeedWhichNeverGoesBelowZero) {
    // A start below the step of 2 is what reaches the floor: Keypad5 would take 1 to -1 and leaves
    // 0, then Keypad8 adds 2.
    cam->speedNormal = 1;
    Frames(2);
    Hold({KeyCode::Keypad5});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->speedNormal, 0);
    Release({KeyCode::Keypad5});
    Frames(1);
    Hold({KeyCode::Keypad8});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->speedNormal, 2);
}

TEST_F(FreeflightTest, LeftShiftFliesFastOnlyWhileHeld) {
    Transform* tr = cam->GetTransform();
    t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    t.RunFor(1.0);
    float normal = tr->Position().z;
    EXPECT_NEAR(normal, 10, 0.5f);
    Hold({KeyCode::LeftShift});
    t.RunFor(1.0);
    EXPECT_NEAR(tr->Position().z - normal, 50, 2.5f);
}

TEST_F(FreeflightTest, TheRightMouseButtonTurnsItAndThePitchStopsShortOfStraightUp) {
    Hold({KeyCode::Mouse1});
    // Pushing on against the limit must not upset the angles, which are hard to tell apart near
    // straight up; hence the finite checks and the comparison through the forward vector.
    for (int i = 0; i < 40; ++i) {
        t.engine().GetInput().AddMouseDelta(0.5f, 10);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(cam->rotY, 89.5f);
    Vector3 e = cam->GetTransform()->LocalEulerAngles();
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    EXPECT_NEAR(cam->GetTransform()->Forward().y, std::sin(89.5f * Mathf::Deg2Rad), 1e-3f);
}

} // namespace
} // namespace kivrana::test
