/*
 * Drives a digging arm through named hold operations, key groups and lever rates, and checks how
 * far its members turn or slide per frame. The fixture wires up an arm with easily counted speeds
 * and runs one frame to start it. The tests then apply input, run frames and compare angles,
 * positions, or the sound's pitch and play serial. Inputs acting on one member at the same time
 * add up, with opposite directions cancelling, and the bounds or end positions limit the result.
 * The last test connects a separate jaw component to the arm's sound.
 */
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
        // Each part is kept twice, as the arm's target and as a fixture pointer, so that tests can
        // read the transform itself as well as the arm's stored angles.
        r->legs.left.slide.target = left = Part("left", root);
        r->legs.right.slide.target = right = Part("right", root);
        r->arrow0.slide.target = swing = Part("arrow0", root);
        r->arrow5.slide.target = slide5 = Part("arrow5", root);
        r->Arrow[0].target = a1 = Part("Arrow1", root);
        r->Arrow[1].target = a2 = Part("Arrow2", root);
        r->Arrow[2].target = a3 = Part("Arrow3", root);
        r->Arrow[3].target = a4 = Part("Arrow4", root);
        r->legs.speed = r->speedRear_Arron = r->speedRear_Arron5 = 0.6f;
        // The parts start at the origin, which is neither end of either lift slide, so a raise or
        // a lower has a distance to cover from the first frame.
        r->legs.left.slide.forwardPos = {-1, 0.3f, 0}, r->legs.left.slide.rearPos = {-1, -0.3f, 0};
        r->legs.right.slide.forwardPos = {1, 0.2f, 0}, r->legs.right.slide.rearPos = {1, -0.2f, 0};
        r->arrow0.slide.forwardPos = {-0.5f, 0, 0}, r->arrow0.slide.rearPos = {0.5f, 0, 0};
        r->arrow5.slide.forwardPos = {0, 0, 1}, r->arrow5.slide.rearPos = {0, 0, 0};
        // Thirty degrees either way leaves room for the short runs below, which turn a member by a
        // few degrees and so stay clear of the clamp.
        for (TurnedPart& turned : r->Arrow) {
            turned.speed = 60;
            turned.minValue = -30;
            turned.maxValue = 30;
        }
        // The first key drives forward and the last one back, each held together with the middle
        // one. The groups not listed here keep their default keys, which the unbound-keys test
        // relies on.
        r->legs.left.keys = {KeyCode::Alpha1, KeyCode::Q, KeyCode::Alpha2};
        r->Arrow[1].keys = {KeyCode::Alpha3, KeyCode::E, KeyCode::Alpha4};
        r->arrow5.keys = {KeyCode::Alpha5, KeyCode::R, KeyCode::Alpha6};
        Frames(1); // start: the turned members' angles are read
    }

    AudioSource* sound = nullptr;
    RearArron* r = nullptr;
    Transform *left, *right, *swing, *slide5, *a1, *a2, *a3, *a4;
};

// One press operation with the release that ends it, and the movement expected in between.
struct HoldCase {
    const char* press;
    const char* release;
    int member;     // 1 to 4 for a turned member, 0 for the sideways slide
    float perFrame; // signed change of x a frame, or of the slide towards its goal
};

// Joins the arm fixture with a table row, so each case gets a freshly built arm at rest.
class RearHoldButtons : public RearArronTest, public ::testing::WithParamInterface<HoldCase> {};

// Five frames pass with the button held and five more after its release. The total must still be
// five steps, which shows both that one press lasts across frames and that the release ends it.
TEST_P(RearHoldButtons, EachPressMovesItsMemberEveryFrameUntilItsRelease) {
    const HoldCase& c = GetParam();
    Call(r, c.press);
    Frames(5);
    Call(r, c.release);
    Frames(5);
    // The null in front lets the member numbers 1 to 4 index the array directly; member 0 takes
    // the other branch and does not read it.
    const Vector3* angles[] = {nullptr, &r->Arrow[0].angles, &r->Arrow[1].angles, &r->Arrow[2].angles,
                               &r->Arrow[3].angles};
    if (c.member > 0) {
        EXPECT_NEAR(angles[c.member]->x, 5 * c.perFrame, 1e-3f);
    } else {
        EXPECT_NEAR(swing->LocalPosition().x, 5 * c.perFrame, 1e-4f);
    }
    EXPECT_FLOAT_EQ(sound->pitch, 1); // hold buttons leave the pitch alone
}

// The operations are looked up by these exact strings, and a release is not always its press plus
// a suffix: bomkokac ends with bombacdur. The sideways slide's forward position lies at x = -0.5,
// so its forward button gives a negative step.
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

// Each pair adds its own degree per frame to the same member: 4 frames x 2 = 8. The stored angle
// and the part's rotation must agree.
TEST_F(RearArronTest, BothHoldPairsOfTheFirstBoomTogetherMoveItTwiceAFrame) {
    Call(r, "bombirileriac");
    Call(r, "bomkokac");
    Frames(4);
    EXPECT_NEAR(r->Arrow[1].angles.x, 8, 1e-3f);
    EXPECT_NEAR(a2->LocalEulerAngles().x, 8, 1e-3f);
}

TEST_F(RearArronTest, TheRearRaiseButtonMovesBothLiftPartsEachStoppingExactlyOnItsRaisedPosition) {
    Call(r, "arkakaldirbuton");
    // The longer way is the left part's, from the origin to (-1, 0.3, 0): about 1.044 units, or
    // 105 frames at 0.01. The remaining frames show that the parts stay on the goal.
    Frames(210);
    EXPECT_EQ(left->LocalPosition(), r->legs.left.slide.forwardPos);
    EXPECT_EQ(right->LocalPosition(), r->legs.right.slide.forwardPos);
    // Raising is let go before lowering is pressed, so that a single direction drives the parts.
    // The way down is at most 0.6 units, about 60 frames.
    Call(r, "arkakaldirbutondur");
    Call(r, "arkaindirbuton");
    Frames(300);
    EXPECT_EQ(left->LocalPosition(), r->legs.left.slide.rearPos);
    EXPECT_EQ(right->LocalPosition(), r->legs.right.slide.rearPos);
}

TEST_F(RearArronTest, TheFifthMemberMovesOnlyByItsKeys) {
    // These three buttons stay held for the rest of the test, so the slide's later movement comes
    // on top of a lift, a turned member and the sideways slide all running.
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
    // Ten frames bring the one-second clip to about 0.17 s, far enough for a restart to show as a
    // drop in the play time.
    Frames(10);
    ASSERT_GT(sound->Time(), 0.1f);
    Hold({KeyCode::Q, KeyCode::Alpha1});
    for (int i = 0; i < 3; ++i) {
        uint64_t serial = sound->PlaySerial();
        Frames(1);
        // The serial grows with each start of the clip, so it catches a restart on every one of
        // the three frames, while the time shows that playback is back near the beginning.
        EXPECT_GT(sound->PlaySerial(), serial);
        EXPECT_LT(sound->Time(), 0.05f);
    }
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    Release({KeyCode::Alpha1});
    // Read after the key is let go but before the frame that notices it, so a restart caused by
    // the release would change it.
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
    // Q with 2 is the left lift's backward direction: unlike its forward key, it leaves the clip
    // running. E with 3 adds a turned member's group, and the pitch is still raised just once, to
    // 1.14.
    Hold({KeyCode::Q, KeyCode::Alpha2, KeyCode::E, KeyCode::Alpha3});
    Frames(3);
    EXPECT_EQ(sound->PlaySerial(), serial);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
}

TEST_F(RearArronTest, AMemberDrivenByItsButtonAndItsKeysMovesTwiceAndBothDirectionsCancel) {
    Call(r, "bombirileriac");
    Hold({KeyCode::E, KeyCode::Alpha3});
    Frames(3);
    // The button and the keys each give 1 degree a frame: 3 x 2 = 6.
    EXPECT_NEAR(r->Arrow[1].angles.x, 6, 1e-3f);
    Hold({KeyCode::Alpha4});
    Frames(3);
    EXPECT_NEAR(r->Arrow[1].angles.x, 9, 1e-3f); // +1 +1 -1 a frame
}

// Left Alt held with a group's keys: a tenth of the speed, for turned members and slides alike;
// it still freezes the camera, which reads it on its own.
TEST_F(RearArronTest, TheSlowKeyHeldWithAGroupsKeysMovesItAtATenthOfItsSpeed) {
    Hold({KeyCode::LeftAlt, KeyCode::E, KeyCode::Alpha3, KeyCode::R, KeyCode::Alpha5});
    Frames(10);
    // Ten frames at the slow rate give 1 degree; the two full-speed frames after the release then
    // bring it to 3.
    EXPECT_NEAR(r->Arrow[1].angles.x, 1, 1e-3f); // 0.1 degrees a frame, not 1
    EXPECT_NEAR(slide5->LocalPosition().z, 0.01f, 1e-4f);
    Release({KeyCode::LeftAlt});
    Frames(2);
    EXPECT_NEAR(r->Arrow[1].angles.x, 3, 1e-3f);
}

// A lever's rate is the share of the member's speed it moves at, forward for a positive one.
TEST_F(RearArronTest, ALeversRateIsTheShareOfItsMembersSpeed) {
    // The member here is the zero-based index into Arrow, unlike the one-based number in HoldCase.
    struct Case {
        const char* op;
        float rate;
        int member;
        float perFrame;
    } cases[] = {{"LeverArrow1", 1, 0, 1},
                 {"LeverArrow2", -0.5f, 1, -0.5f},
                 {"LeverArrow3", 0.1f, 2, 0.1f},
                 {"LeverArrow4", -1, 3, -1},
                 {"LeverArrow4", 0, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.rate));
        // The rows share one arm, so the change is measured from here: the first LeverArrow4 row
        // leaves its member at -4, and the row with rate 0 must keep it there.
        const float before = r->Arrow[size_t(c.member)].angles.x;
        OperationCall call{r->GetGameObject(), "RearArron", c.op, c.rate};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(Invoke(call));
            Frames(1);
        }
        EXPECT_NEAR(r->Arrow[size_t(c.member)].angles.x - before, 4 * c.perFrame, 1e-3f);
    }
}

TEST_F(RearArronTest, ATurnedMemberReadAt350WithBoundsMinus30To30JumpsTo30) {
    a3->SetLocalEulerAngles({350, 0, 0});
    // The arm read its angles in the fixture's first frame, so the stored triple is refreshed by
    // hand after the part is turned.
    r->Arrow[2].angles = a3->LocalEulerAngles();
    Call(r, "bomikigeriac");
    Frames(1);
    // The step gives 350 - 1 = 349, and the clamp takes that as above 30; it is not treated as
    // -11, which would lie inside the bounds.
    EXPECT_NEAR(r->Arrow[2].angles.x, 30, 1e-3f);
}

TEST_F(RearArronTest, PairsFaceAfterTheLateStepAndAbsentEndsSkipOnlyTheirPair) {
    Transform* ends[14];
    Transform* hosts[] = {a1, a2, a3, a4};
    for (int i = 0; i < 14; ++i) {
        // Neighbouring ends sit on different arm members, and the first end of each pair is on a1
        // or a3, the two members turned below. Every checked pair thus has to be aligned anew as
        // its end moves.
        ends[i] = Part("end" + std::to_string(i), hosts[i % 4]);
        ends[i]->SetLocalPosition({0.1f * float(i), 1.0f + float(i % 2), float(i % 3)});
    }
    Ref<Transform>* slots[] = {&r->pistons[0].end1, &r->pistons[0].end2, &r->pistons[1].end1,
                               &r->pistons[1].end2, &r->pistons[2].end1, &r->pistons[2].end2,
                               &r->pistons[3].end1, &r->pistons[3].end2, &r->pistons[4].end1,
                               &r->pistons[4].end2, &r->dets[0].end1,    &r->dets[0].end2,
                               &r->dets[1].end1};
    // The last pair gets its first end alone. Its second stays unset, so ends[12] must keep its
    // local rotation although a1 turns underneath it.
    for (int i = 0; i < 13; ++i) {
        *slots[i] = ends[i];
    }
    Quaternion lone = ends[12]->LocalRotation();
    Call(r, "kepcebirac");
    Call(r, "bomikiileriac");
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
    // Arrow[1] is left out because the fixture gives it keys.
    for (const Vector3& angles : {r->Arrow[0].angles, r->Arrow[2].angles, r->Arrow[3].angles}) {
        EXPECT_EQ(angles, Vector3::Zero());
    }
    // Both directions of the left lift are held here, yet both of its end positions have x = -1,
    // so x falls whichever way it is drawn.
    EXPECT_LT(left->LocalPosition().x, 0); // a bound group among them still moves
}

TEST_F(RearArronTest, TicksTurnsItsPartByKeysAndRepitchesTheRearArmsSound) {
    GameObject* tool = t.Create("Tool");
    Ticks* ticks = tool->AddComponent<Ticks>();
    Transform* jaw = Part("jaw", tool->GetTransform());
    Transform* barrel = Part("barrel");
    // The rod rides on the jaw while the barrel stands free, so turning the jaw changes the
    // direction between them.
    Transform* rod = Part("rod", jaw);
    barrel->SetPosition({0, 2, -1});
    rod->SetLocalPosition({0, 0.5f, 0.5f});
    ticks->turn.target = jaw;
    ticks->cylinders.end1 = barrel;
    ticks->cylinders.end2 = rod;
    // The jaw's component has no source of its own here; it reaches the machine's sound through
    // the arm.
    ticks->sound = r;
    ticks->turn.speed = 60;
    ticks->turn.minValue = 0;
    ticks->turn.maxValue = 10;
    ticks->turn.axis = RotAxis::ZAxis;
    ticks->turn.keys = {KeyCode::G, KeyCode::T, KeyCode::F};
    Hold({KeyCode::T, KeyCode::G});
    Frames(15);
    // Fifteen frames would turn it by 15 degrees, but the upper bound stops it at 10.
    EXPECT_NEAR(ticks->turn.angles.z, 10, 1e-3f);
    EXPECT_NEAR(jaw->LocalEulerAngles().z, 10, 1e-3f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.14f);
    ExpectFacing(barrel, rod);
    Release({KeyCode::G});
    Frames(1);
    EXPECT_FLOAT_EQ(sound->pitch, 1);
    Hold({KeyCode::F});
    Frames(3);
    // T is still held, so F completes the backward pair: 10 - 3 = 7.
    EXPECT_NEAR(ticks->turn.angles.z, 7, 1e-3f);
}

} // namespace
} // namespace kivrana::test
