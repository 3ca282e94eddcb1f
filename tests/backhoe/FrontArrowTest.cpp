/*
 * Works a loader arm, its bucket and a link through button methods called by name and through key
 * groups, then reads the angles after whole frames. An arm step turns the bucket and link back by
 * as much as the arm goes forward, while a bucket step is held to the bucket's own bounds. Within
 * a frame the button step comes first, then the swap of reversed bounds, then the keys, and
 * several tests rest on that order.
 */
#include "backhoe/FrontArrow.h"
#include "machines/MachineTestSupport.h"

namespace kivrana::test {
namespace {

// A loader arm with bucket and link, speeds of 60 and 30 degrees per second (1 and 0.5 a frame).
class FrontArrowTest : public MachineTest {
protected:
    FrontArrowTest() {
        GameObject* loader = t.Create("Loader");
        sound = Sound(loader);
        arm = Part("arm", loader->GetTransform());
        plate = Part("plate", arm);
        det = Part("Det", arm);
        // Starting the link at 10 tells its angle, the start less the arm's turn, from the
        // bucket's.
        det->SetLocalEulerAngles({10, 0, 0});
        f = loader->AddComponent<FrontArrow>();
        f->arm = arm;
        f->plate = plate;
        f->Det = det;
        f->armSpeed = 60;
        f->plateSpeed = 30;
        f->minArmAngle = -20;
        f->maxArmAngle = 20;
        f->minPlateAngle = -10;
        f->maxPlateAngle = 10;
        // Each group is the forward key, the selector that must be held with it, and the back key.
        f->keys[0] = {KeyCode::Y, KeyCode::B, KeyCode::H};
        f->keys[1] = {KeyCode::U, KeyCode::N, KeyCode::J};
    }

    FrontArrow* f = nullptr;
    AudioSource* sound = nullptr;
    Transform *arm = nullptr, *plate = nullptr, *det = nullptr;
};

TEST_F(FrontArrowTest, AnArmStepTurnsTheBucketAndLinkBackAndEveryFrameShowsTheAngles) {
    Call(f, "butononkovaindir");
    Frames(3);
    EXPECT_NEAR(f->armRot.x, 3, 1e-4f);
    EXPECT_NEAR(f->plateRot.x, -3, 1e-4f);
    EXPECT_NEAR(f->LinkAngles().x, 10 - 3, 1e-4f);
    EXPECT_NEAR(arm->LocalEulerAngles().x, 3, 1e-3f);
    EXPECT_NEAR(plate->LocalEulerAngles().x, 360 - 3, 1e-3f);
    EXPECT_NEAR(det->LocalEulerAngles().x, 7, 1e-3f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(FrontArrowTest, AStepThatWouldCrossTheBoundIsRefusedWhole) {
    f->armRot.x = 19.5f; // one step of 1 would reach 20.5
    Call(f, "butononkovaindir");
    Frames(2);
    EXPECT_FLOAT_EQ(f->armRot.x, 19.5f);
    EXPECT_FLOAT_EQ(f->plateRot.x, 0);
    EXPECT_NEAR(f->LinkAngles().x, 10, 1e-4f);
    EXPECT_FLOAT_EQ(sound->pitch, 1); // not raised
}

TEST_F(FrontArrowTest, TheArmCarriesTheBucketPastItsOwnBoundsWhichThenRefuseTheBucketsTilt) {
    Call(f, "butononkovaindir");
    // Twenty steps of 1 bring the arm to 20 and the other ten are refused; the bucket has been
    // turned back by 20 with it.
    Frames(30);
    Call(f, "butononkovaindirdur");
    EXPECT_NEAR(f->armRot.x, 20, 1e-3f);
    EXPECT_NEAR(f->plateRot.x, -20, 1e-3f); // past the bucket's -10
    // A tilt of 0.5 either way would give -19.5 or -20.5, both outside -10 to 10, so both are
    // refused, even the one that leads back.
    float carried = f->plateRot.x;
    for (auto [press, release] :
         {std::pair{"indirbuton", "indirbutondur"}, std::pair{"kaldirbuton", "kaldirbutondur"}}) {
        Call(f, press);
        Frames(3);
        Call(f, release);
        EXPECT_FLOAT_EQ(f->plateRot.x, carried);
    }
    // Only the arm moving back brings the bucket within reach of its bounds again.
    Call(f, "butononkovakaldir");
    // Ten steps back put the arm at 10 and the bucket at -10, so the next tilt, to -9.5, is
    // allowed.
    Frames(10);
    Call(f, "butononkovakaldirdur");
    Call(f, "indirbuton");
    Frames(1);
    EXPECT_NEAR(f->plateRot.x, -10 + 0.5f, 1e-3f);
}

TEST_F(FrontArrowTest, ReversedBoundsAreSwappedFromTheSecondStepOfTheFirstFrame) {
    std::swap(f->minArmAngle, f->maxArmAngle);
    Call(f, "butononkovaindir");
    Frames(1);
    EXPECT_FLOAT_EQ(f->armRot.x, 0); // the hold step saw 20 .. -20
    EXPECT_FLOAT_EQ(f->minArmAngle, -20);
    EXPECT_FLOAT_EQ(f->maxArmAngle, 20);
    Frames(1);
    EXPECT_NEAR(f->armRot.x, 1, 1e-4f);
}

TEST_F(FrontArrowTest, ReversedBoundsLetTheKeyGroupMoveInTheFirstFrame) {
    // The swap has been made by the time the keys are read, so U with N moves the bucket in the
    // very frame in which a button step would be refused.
    std::swap(f->minPlateAngle, f->maxPlateAngle);
    Hold({KeyCode::N, KeyCode::U});
    Frames(1);
    EXPECT_NEAR(f->plateRot.x, 0.5f, 1e-4f);
}

TEST_F(FrontArrowTest, TheBackKeyActsOnlyWhenTheForwardLineMadeNoMove) {
    Hold({KeyCode::B, KeyCode::Y, KeyCode::H});
    Frames(5);
    EXPECT_NEAR(f->armRot.x, 5, 1e-4f); // forward wins while allowed
    f->armRot.x = 19.5f;
    Frames(1);
    EXPECT_NEAR(f->armRot.x, 18.5f, 1e-4f); // forward refused: the back step is made instead
}

TEST_F(FrontArrowTest, TheSelectorAloneOrADirectionKeyAloneMovesNothing) {
    // B selects the arm while U and J belong to the bucket's group, so no group has its selector
    // and a direction together.
    Hold({KeyCode::B, KeyCode::U, KeyCode::J});
    Frames(3);
    EXPECT_FLOAT_EQ(f->armRot.x, 0);
    EXPECT_FLOAT_EQ(f->plateRot.x, 0);
}

TEST_F(FrontArrowTest, ReleasingADirectionKeySetsPitchOneButTheSelectorAndHoldButtonsDoNot) {
    struct Case {
        const char* name;
        std::initializer_list<KeyCode> released;
        float pitch;
    };
    // With B let go the arm stops but the pitch stays up. J moves nothing, as N is not held, yet
    // its release still lowers the pitch.
    for (const Case& c : {Case{"selector", {KeyCode::B}, 1.14f}, Case{"forward", {KeyCode::Y}, 1.0f},
                          Case{"back of the other group", {KeyCode::J}, 1.0f}}) {
        SCOPED_TRACE(c.name);
        Hold({KeyCode::B, KeyCode::Y, KeyCode::J});
        Frames(2);
        ASSERT_FLOAT_EQ(sound->pitch, 1.14f);
        Release(c.released);
        Frames(1);
        EXPECT_FLOAT_EQ(sound->pitch, c.pitch);
        Release({KeyCode::B, KeyCode::Y, KeyCode::J});
        Frames(1);
        sound->pitch = 1;
    }
    Call(f, "kaldirbuton");
    Frames(2);
    Call(f, "kaldirbutondur");
    Frames(2);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(FrontArrowTest, ItsFiveCylinderPairsFaceEachOtherAndAnAbsentEndSkipsOnlyItsPair) {
    Transform* ends[10];
    for (int i = 0; i < 10; ++i) {
        ends[i] = Part("end" + std::to_string(i), i % 2 ? arm : plate);
        ends[i]->SetLocalPosition({float(i), 1.0f + float(i % 3), 2.0f - float(i)});
    }
    // Stopping at 9 leaves the fifth pair with an end1 but no end2. Even ends ride on the bucket
    // and odd ones on the arm, so arm steps move them against each other.
    for (int i = 0; i < 9; ++i) {
        (i % 2 ? f->cylinders[size_t(i / 2)].end2 : f->cylinders[size_t(i / 2)].end1) = ends[i];
    }
    Quaternion lone = ends[8]->LocalRotation();
    Call(f, "butononkovaindir");
    Frames(4);
    for (int i = 0; i < 8; i += 2) {
        ExpectFacing(ends[i], ends[i + 1]);
    }
    EXPECT_EQ(ends[8]->LocalRotation(), lone);
}

} // namespace
} // namespace kivrana::test
