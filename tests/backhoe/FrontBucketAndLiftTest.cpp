/*
 * Exercises a front bucket that turns about one axis and a lift whose two parts slide between
 * goals, both worked by a selector key held with a direction key. Each raises the pitch of the
 * rear arm's sound while it steps and sets it back when a direction key is released. The bucket
 * reads its start angles from its target, then works from its own copy and writes that to the
 * target when it steps.
 */
#include "backhoe/FrontBucket.h"
#include "backhoe/FrontLift.h"
#include "machines/MachineTestSupport.h"
#include "machines/RearArron.h"

namespace kivrana::test {
namespace {

// The front parts re-pitch the rear arm's sound.
class FrontPartsTest : public MachineTest {
protected:
    FrontPartsTest() {
        GameObject* machine = t.Create("Machine");
        sound = Sound(machine);
        rear = machine->AddComponent<RearArron>();
        bucket = machine->AddComponent<FrontBucket>();
        target = Part("target", machine->GetTransform());
        bucket->turn.target = target;
        bucket->sound = rear;
        bucket->turn.speed = 60;
        bucket->turn.minValue = -30;
        bucket->turn.maxValue = 30;
        // Forward key, selector, back key; the lift's key groups follow the same order.
        bucket->turn.keys = {KeyCode::I, KeyCode::K, KeyCode::O};

        lift = machine->AddComponent<FrontLift>();
        left = Part("left", machine->GetTransform());
        right = Part("right", machine->GetTransform());
        lift->legs.left.slide.target = left;
        lift->legs.right.slide.target = right;
        lift->legs.speed = 0.6f; // 0.01 a frame
        lift->legs.left.slide.forwardPos = {0, 0.5f, 0};
        lift->legs.left.slide.rearPos = {0, -0.5f, 0};
        // The right part's goals lie at x = 1, so a part sent to the other one's goal would show.
        lift->legs.right.slide.forwardPos = {1, 0.5f, 0};
        lift->legs.right.slide.rearPos = {1, -0.5f, 0};
        lift->soundG = rear;
        lift->legs.left.keys = {KeyCode::X, KeyCode::Z, KeyCode::C};
        lift->legs.right.keys = {KeyCode::B, KeyCode::V, KeyCode::N};
    }

    AudioSource* sound = nullptr;
    RearArron* rear = nullptr;
    FrontBucket* bucket = nullptr;
    FrontLift* lift = nullptr;
    Transform *target = nullptr, *left = nullptr, *right = nullptr;
};

TEST_F(FrontPartsTest, ABucketReadAt350WithBoundsMinus30To30JumpsTo30InEitherDirection) {
    // 350 is not taken as -10: one step gives 351 or 349, both above 30, and the bucket is clamped
    // to that bound instead of having the step refused.
    for (KeyCode direction : {KeyCode::I, KeyCode::O}) {
        target->SetLocalEulerAngles({350, 0, 0});
        // The start read is over by the second round, so the bucket's own angles have to be set as
        // well.
        bucket->turn.angles = target->LocalEulerAngles();
        Hold({KeyCode::K, direction});
        Frames(1);
        Release({KeyCode::K, direction});
        Frames(1);
        EXPECT_NEAR(bucket->turn.angles.x, 30, 1e-3f) << KeyName(direction);
    }
}

TEST_F(FrontPartsTest, TheBucketReadsItsStartAnglesAndWritesNothingBeforeItsFirstStep) {
    target->SetLocalEulerAngles({0, 0, 350});
    Frames(2);
    EXPECT_NEAR(bucket->turn.angles.z, 350, 1e-3f);
    EXPECT_NEAR(target->LocalEulerAngles().z, 350, 1e-3f);
}

TEST_F(FrontPartsTest, BothDirectionsHeldMakeBothStepsInOneFrame) {
    bucket->turn.axis = RotAxis::YAxis;
    Frames(1);
    Hold({KeyCode::K, KeyCode::I, KeyCode::O});
    // Each frame adds 1 and takes 1 off, leaving 0; the raised pitch is what shows that steps were
    // made.
    Frames(3);
    EXPECT_NEAR(bucket->turn.angles.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(FrontPartsTest, AnAxisOutsideZeroToTwoTurnsNothingButRewritesTheTarget) {
    bucket->turn.axis = RotAxis(7);
    Frames(1);
    // Set after the first frame, whose start read would replace them with the target's angles.
    bucket->turn.angles = {0, 45, 0};
    Hold({KeyCode::K, KeyCode::I});
    Frames(2);
    EXPECT_EQ(bucket->turn.angles, (Vector3{0, 45, 0}));
    EXPECT_NEAR(target->LocalEulerAngles().y, 45, 1e-3f);
}

TEST_F(FrontPartsTest, ReleasingADirectionKeySetsPitchOneOnTheRearArmsSound) {
    struct Case {
        const char* name;
        KeyCode selector, direction;
    };
    for (const Case& c :
         {Case{"bucket forward", KeyCode::K, KeyCode::I}, Case{"bucket back", KeyCode::K, KeyCode::O},
          Case{"left up", KeyCode::Z, KeyCode::X}, Case{"left down", KeyCode::Z, KeyCode::C},
          Case{"right up", KeyCode::V, KeyCode::B}, Case{"right down", KeyCode::V, KeyCode::N}}) {
        SCOPED_TRACE(c.name);
        Hold({c.selector, c.direction});
        Frames(1);
        EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
        Release({c.direction});
        Frames(1);
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
        Release({c.selector});
        Frames(1);
    }
    // A direction key released without its selector, having made no move, still sets pitch 1.
    sound->pitch = 1.14f;
    Hold({KeyCode::X});
    Frames(1);
    Release({KeyCode::X});
    Frames(1);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
}

TEST_F(FrontPartsTest, EachLiftPartSlidesToItsOwnGoalsAndStopsExactlyThere) {
    Hold({KeyCode::Z, KeyCode::X, KeyCode::V, KeyCode::N});
    // The right part has the longer way, 1 across and 0.5 down, about 112 frames; the left one
    // arrives after about 50 and must stay put while its keys are still held.
    Frames(120); // 1.12 units at 0.01 a frame
    EXPECT_EQ(left->LocalPosition(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(right->LocalPosition(), (Vector3{1, -0.5f, 0}));
}

TEST_F(FrontPartsTest, ALiftPartWithBothDirectionsHeldStaysAboutWhereItWas) {
    left->SetLocalPosition({0, 0.1f, 0});
    Hold({KeyCode::Z, KeyCode::X, KeyCode::C});
    Frames(20);
    // One step up and one down about cancel; the margin is just over a single step of 0.01.
    EXPECT_NEAR(left->LocalPosition().y, 0.1f, 0.011f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(FrontPartsTest, TheBucketsCylinderPairFacesAfterTheLateStep) {
    Transform* barrel = Part("barrel");
    // The rod hangs on the turning target, so the pair faces only if it is lined up after the turn
    // of the same frame.
    Transform* rod = Part("rod", target);
    barrel->SetPosition({0, 1, -1});
    rod->SetLocalPosition({0, 0.4f, 0.8f});
    bucket->cylinders.end1 = barrel;
    bucket->cylinders.end2 = rod;
    Hold({KeyCode::K, KeyCode::I});
    Frames(5);
    ExpectFacing(barrel, rod);
}

TEST_F(FrontPartsTest, AMissingRearArmSoundIsLeftAloneAndNothingCrashes) {
    bucket->sound = nullptr;
    lift->soundG = nullptr;
    Hold({KeyCode::K, KeyCode::I, KeyCode::Z, KeyCode::X});
    Frames(3);
    Release({KeyCode::I, KeyCode::X});
    Frames(1);
    // Movement does not depend on the sound: the bucket and the left lift part still step, and the
    // pitch stays at 1.
    EXPECT_GT(bucket->turn.angles.x, 0);
    EXPECT_GT(left->LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
}

} // namespace
} // namespace kivrana::test
