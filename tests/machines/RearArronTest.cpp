#include "machines/RearArron.h"
#include "demolition/Ticks.h"
#include "machines/MachineTestSupport.h"

namespace kivrana::test {
namespace {

// A digging arm with every member, 60 degrees per second (1 a frame) and 0.6 units per second
// (0.01 a frame).
class RearArronTest : public MachineTest {
protected:
    RearArronTest() {
        GameObject* machine = t.Create("Machine");
        sound = Sound(machine);
        r = machine->AddComponent<RearArron>();
        Transform* root = machine->GetTransform();
        r->targetA_L = left = Part("left", root);
        r->targetB_R = right = Part("right", root);
        r->arrow0 = swing = Part("arrow0", root);
        r->arrow5 = slide5 = Part("arrow5", root);
        r->Arrow1 = a1 = Part("Arrow1", root);
        r->Arrow2 = a2 = Part("Arrow2", root);
        r->Arrow3 = a3 = Part("Arrow3", root);
        r->Arrow4 = a4 = Part("Arrow4", root);
        r->speed = r->speedRear_Arron = r->speedRear_Arron5 = 0.6f;
        r->forwardPos_L = {-1, 0.3f, 0}, r->rearPos_L = {-1, -0.3f, 0};
        r->forwardPos_R = {1, 0.2f, 0}, r->rearPos_R = {1, -0.2f, 0};
        r->forwardPos_Arrow = {-0.5f, 0, 0}, r->rearPos_Arrow = {0.5f, 0, 0};
        r->forwardPos_Arrow5 = {0, 0, 1}, r->rearPos_Arrow5 = {0, 0, 0};
        r->speedRear_Arrow1 = r->speedRear_Arrow2 = r->speedRear_Arrow3 = r->speedRear_Arrow4 = 60;
        r->minValue_Arrow1 = r->minValue_Arrow2 = r->minValue_Arrow3 = r->minValue_Arrow4 = -30;
        r->maxValue_Arrow1 = r->maxValue_Arrow2 = r->maxValue_Arrow3 = r->maxValue_Arrow4 = 30;
        r->KeyAB_L = KeyCode::Q, r->KeyFOR_L = KeyCode::Alpha1, r->KeyBAK_L = KeyCode::Alpha2;
        r->KeyAB_Arrow2 = KeyCode::E, r->KeyFOR_Arrow2 = KeyCode::Alpha3, r->KeyBAK_Arrow2 = KeyCode::Alpha4;
        r->KeyAB_Arrow5 = KeyCode::R, r->KeyFOR_Arrow5 = KeyCode::Alpha5, r->KeyBAK_Arrow5 = KeyCode::Alpha6;
        Frames(1); // start: the turned members' angles are read
    }

    AudioSource* sound = nullptr;
    RearArron* r = nullptr;
    Transform *left, *right, *swing, *slide5, *a1, *a2, *a3, *a4;
};

struct HoldCase {
    const char* press;
    const char* release;
    int member;     // 1 to 4 for a turned member, 0 for the sideways slide
    float perFrame; // signed change of x a frame, or of the slide towards its goal
};

class RearHoldButtons : public RearArronTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RearHoldButtons, EachPressMovesItsMemberEveryFrameUntilItsRelease) {
    const HoldCase& c = GetParam();
    Call(r, c.press);
    Frames(5);
    Call(r, c.release);
    Frames(5);
    const Vector3* angles[] = {nullptr, &r->myRotation_Arrow1, &r->myRotation_Arrow2, &r->myRotation_Arrow3,
                               &r->myRotation_Arrow4};
    if (c.member > 0) {
        EXPECT_NEAR(angles[c.member]->x, 5 * c.perFrame, 1e-3f);
    } else {
        EXPECT_NEAR(swing->LocalPosition().x, 5 * c.perFrame, 1e-4f);
    }
    EXPECT_FLOAT_EQ(sound->pitch, 1); // hold buttons leave the pitch alone
}

INSTANTIATE_TEST_SUITE_P(Table, RearHoldButtons,
                         ::testing::Values(HoldCase{"kepcebirac", "kepcebiracdur", 1, 1},
                                           HoldCase{"kepcekapats", "kepcekapatdur", 1, -1},
                                           HoldCase{"bombirileriac", "bombirileriacdur", 2, 1},
                                           HoldCase{"bombirgeriac", "bombirgeriacdur", 2, -1},
                                           HoldCase{"bomkokac", "bombacdur", 2, 1},
                                           HoldCase{"bomkokkapat", "bombkokkapatdur", 2, -1},
                                           HoldCase{"bomikiileriac", "bomikiileriacdur", 3, 1},
                                           HoldCase{"bomikigeriac", "bomikigeriacdur", 3, -1},
                                           HoldCase{"arkabomacs", "arkabomacdur", 4, 1},
                                           HoldCase{"arkabomkapat", "arkabomkapatdur", 4, -1},
                                           HoldCase{"arkakepcesabirsol", "arkakepcesabirsoldur", 0, -0.01f},
                                           HoldCase{"arkakepcesabitsag", "arkakepcesabitsagdur", 0, 0.01f}),
                         [](const auto& p) { return std::string(p.param.press); });

TEST_F(RearArronTest, BothHoldPairsOfTheFirstBoomTogetherMoveItTwiceAFrame) {
    r->bombirileriac();
    r->bomkokac();
    Frames(4);
    EXPECT_NEAR(r->myRotation_Arrow2.x, 8, 1e-3f);
    EXPECT_NEAR(a2->LocalEulerAngles().x, 8, 1e-3f);
}

TEST_F(RearArronTest, TheRearRaiseButtonMovesBothLiftPartsEachStoppingExactlyOnItsRaisedPosition) {
    r->arkakaldirbuton();
    Frames(210);
    EXPECT_EQ(left->LocalPosition(), r->forwardPos_L);
    EXPECT_EQ(right->LocalPosition(), r->forwardPos_R);
    r->arkakaldirbutondur();
    r->arkaindirbuton();
    Frames(300);
    EXPECT_EQ(left->LocalPosition(), r->rearPos_L);
    EXPECT_EQ(right->LocalPosition(), r->rearPos_R);
}

TEST_F(RearArronTest, TheFifthMemberMovesOnlyByItsKeys) {
    for (const char* press : {"arkakaldirbuton", "kepcebirac", "arkakepcesabirsol"}) {
        Call(r, press);
    }
    Frames(5);
    EXPECT_EQ(slide5->LocalPosition(), Vector3::Zero());
    Hold({KeyCode::R, KeyCode::Alpha5});
    Frames(5);
    EXPECT_NEAR(slide5->LocalPosition().z, 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(RearArronTest, TheLeftLiftKeysRestartTheSoundEveryFrameAndItsReleaseOnlyResetsThePitch) {
    sound->Play();
    Frames(10);
    ASSERT_GT(sound->Time(), 0.1f);
    Hold({KeyCode::Q, KeyCode::Alpha1});
    for (int i = 0; i < 3; ++i) {
        uint64_t serial = sound->PlaySerial();
        Frames(1);
        EXPECT_GT(sound->PlaySerial(), serial);
        EXPECT_LT(sound->Time(), 0.05f);
    }
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    Release({KeyCode::Alpha1});
    uint64_t serial = sound->PlaySerial();
    Frames(1);
    EXPECT_FLOAT_EQ(sound->pitch, 1);
    EXPECT_TRUE(sound->ClipPlaying());
    EXPECT_EQ(sound->PlaySerial(), serial);
}

TEST_F(RearArronTest, OtherGroupsRaiseThePitchWithoutRestartingTheSound) {
    sound->Play();
    Frames(1);
    uint64_t serial = sound->PlaySerial();
    Hold({KeyCode::Q, KeyCode::Alpha2, KeyCode::E, KeyCode::Alpha3});
    Frames(3);
    EXPECT_EQ(sound->PlaySerial(), serial);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(RearArronTest, AMemberDrivenByItsButtonAndItsKeysMovesTwiceAndBothDirectionsCancel) {
    r->bombirileriac();
    Hold({KeyCode::E, KeyCode::Alpha3});
    Frames(3);
    EXPECT_NEAR(r->myRotation_Arrow2.x, 6, 1e-3f);
    Hold({KeyCode::Alpha4});
    Frames(3);
    EXPECT_NEAR(r->myRotation_Arrow2.x, 9, 1e-3f); // +1 +1 -1 a frame
}

TEST_F(RearArronTest, ATurnedMemberReadAt350WithBoundsMinus30To30JumpsTo30) {
    a3->SetLocalEulerAngles({350, 0, 0});
    r->myRotation_Arrow3 = a3->LocalEulerAngles();
    r->bomikigeriac();
    Frames(1);
    EXPECT_NEAR(r->myRotation_Arrow3.x, 30, 1e-3f);
}

TEST_F(RearArronTest, PairsFaceAfterTheLateStepAndAbsentEndsSkipOnlyTheirPair) {
    Transform* ends[14];
    Transform* hosts[] = {a1, a2, a3, a4};
    for (int i = 0; i < 14; ++i) {
        ends[i] = Part("end" + std::to_string(i), hosts[i % 4]);
        ends[i]->SetLocalPosition({0.1f * float(i), 1.0f + float(i % 2), float(i % 3)});
    }
    Ref<Transform>* slots[] = {&r->Piston1F, &r->Piston2F, &r->Piston1G, &r->Piston2G, &r->Piston1B,
                               &r->Piston2B, &r->Piston1D, &r->Piston2D, &r->Piston1C, &r->Piston2C,
                               &r->Det1D,    &r->Det2D,    &r->Det1C};
    for (int i = 0; i < 13; ++i) {
        *slots[i] = ends[i];
    }
    Quaternion lone = ends[12]->LocalRotation();
    r->kepcebirac();
    r->bomikiileriac();
    Frames(3);
    for (int i = 0; i < 12; i += 2) {
        ExpectFacing(ends[i], ends[i + 1]);
    }
    EXPECT_EQ(ends[12]->LocalRotation(), lone);
}

TEST_F(RearArronTest, GroupsWithUnboundKeysNeverMoveWhateverIsHeld) {
    for (int k = 1; k < int(KeyCode::Count); ++k) {
        t.engine().GetInput().SetKeyState(KeyCode(k), true);
    }
    Frames(10);
    EXPECT_EQ(right->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(swing->LocalPosition(), Vector3::Zero());
    for (const Vector3& angles : {r->myRotation_Arrow1, r->myRotation_Arrow3, r->myRotation_Arrow4}) {
        EXPECT_EQ(angles, Vector3::Zero());
    }
    EXPECT_LT(left->LocalPosition().x, 0); // a bound group among them still moves
}

TEST_F(RearArronTest, TicksTurnsItsPartByKeysAndRepitchesTheRearArmsSound) {
    GameObject* tool = t.Create("Tool");
    Ticks* ticks = tool->AddComponent<Ticks>();
    Transform* jaw = Part("jaw", tool->GetTransform());
    Transform* barrel = Part("barrel");
    Transform* rod = Part("rod", jaw);
    barrel->SetPosition({0, 2, -1});
    rod->SetLocalPosition({0, 0.5f, 0.5f});
    ticks->target_Ticks = jaw;
    ticks->Piston1A = barrel;
    ticks->Piston2A = rod;
    ticks->soundR = r;
    ticks->speed = 60;
    ticks->minValue = 0;
    ticks->maxValue = 10;
    ticks->myRotAxis = Ticks::RotAxis::ZAxis;
    ticks->KeyAB = KeyCode::T, ticks->KeyFOR = KeyCode::G, ticks->KeyBAK = KeyCode::F;
    Hold({KeyCode::T, KeyCode::G});
    Frames(15);
    EXPECT_NEAR(ticks->myRotation.z, 10, 1e-3f);
    EXPECT_NEAR(jaw->LocalEulerAngles().z, 10, 1e-3f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    ExpectFacing(barrel, rod);
    Release({KeyCode::G});
    Frames(1);
    EXPECT_FLOAT_EQ(sound->pitch, 1);
    Hold({KeyCode::F});
    Frames(3);
    EXPECT_NEAR(ticks->myRotation.z, 7, 1e-3f);
}

} // namespace
} // namespace kivrana::test
