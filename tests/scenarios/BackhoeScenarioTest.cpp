#include "scenarios/machines/MachineScene.h"
#include "ui/ControlModes.h"

namespace kivrana::test {
namespace {

class BackhoeScenario : public MachineScene {};

// Bucket tipped forward with its lip at the ground, driven against a stone lying at a kerb: the
// stone rides up into the bucket, which curls, lifts, reverses and dumps it.
TEST_F(BackhoeScenario, ScoopsATasStoneAndDropsItThreeMetresAway) {
    Load("BackhoeTest");
    t.RunFor(2);
    ASSERT_EQ(Named("Stone")->Tag(), "tas");
    const Vector3 start = Pos("Stone");
    Click("ShowLoaderLegs");
    PressFor("butononkovakaldir", 1.0 / 6);
    PressFor("indirbuton", 0.5);
    Drive(0.6f, 0, 2.5);
    t.RunFor(1);
    PressFor("kaldirbuton", 1.5);
    PressFor("butononkovakaldir", 2.5);
    Vector3 carried = Pos("Stone");
    EXPECT_GT(carried.y, 2.0f); // in the raised bucket
    Drive(-0.6f, 0, 2.5);
    t.RunFor(1.5);
    EXPECT_GT(Pos("Stone").y, 2.0f); // still in it after reversing
    PressFor("indirbuton", 3);
    t.RunFor(1.5);
    Vector3 end = Pos("Stone");
    EXPECT_NEAR(end.y, 0.25f, 0.05f); // back on the ground
    EXPECT_GE(Flat(end, start), 3.0f);
}

TEST_F(BackhoeScenario, EveryPanelButtonMovesItsPartAndTheCylindersFollow) {
    Load("BackhoeTest");
    t.RunFor(1);
    // The rear arm's page is shown at start; the loader's buttons are on the other page.
    const std::pair<const char*, const char*> presses[] = {{"arkakaldirbuton", "RearLegL"},
                                                           {"kepcebirac", "SwingPost"},
                                                           {"arkakepcesabirsol", "SwingCarriage"},
                                                           {"bombirgeriac", "Boom"},
                                                           {"bomikigeriac", "Stick"},
                                                           {"bomkokkapat", "Boom"},
                                                           {"arkabomkapat", "RearBucket"},
                                                           {"arkaindirbuton", "RearLegL"},
                                                           {"kepcekapats", "SwingPost"},
                                                           {"arkakepcesabitsag", "SwingCarriage"},
                                                           {"bombirileriac", "Boom"},
                                                           {"bomikiileriac", "Stick"},
                                                           {"bomkokac", "Boom"},
                                                           {"arkabomacs", "RearBucket"},
                                                           {"ShowLoaderLegs", nullptr},
                                                           {"butononkovakaldir", "arm"},
                                                           {"kaldirbuton", "plate"},
                                                           {"butononkovaindir", "arm"},
                                                           {"indirbuton", "plate"}};
    for (auto [button, moved] : presses) {
        SCOPED_TRACE(button);
        if (!moved) {
            Click(button);
            continue;
        }
        Transform* part = Named(moved)->GetTransform();
        Vector3 p0 = part->Position();
        Quaternion q0 = part->Rotation();
        PressFor(button, 0.5);
        EXPECT_TRUE(Vector3::Distance(part->Position(), p0) > 1e-3f ||
                    Quaternion::Angle(part->Rotation(), q0) > 0.5f);
    }
    for (auto [end1, end2] : {std::pair{"Pis1T_frame", "Pis2T_arm"}, std::pair{"Piston1F", "Piston2F"},
                              std::pair{"Piston1B", "Piston2B"}, std::pair{"Det1D", "Det2D"}}) {
        Transform* a = Named(end1)->GetTransform();
        Transform* b = Named(end2)->GetTransform();
        Vector3 d = (b->Position() - a->Position()).Normalized();
        EXPECT_NEAR(Vector3::Dot(a->Forward(), d), 1, 1e-3f) << end1;
        EXPECT_NEAR(Vector3::Dot(b->Forward(), -d), 1, 1e-3f) << end2;
    }
}

// The parts without hold flags move one step every frame their button is held: 30 frames in half
// a second. The loader page is shown by its page button, which hides the rear arm's buttons.
TEST_F(BackhoeScenario, TheMoveButtonsOfBothPagesStepTheirPartsEveryFrameHeld) {
    Load("BackhoeTest");
    t.RunFor(1);
    ExpectMoves("Arrow5up", 0.5, {{"Dipper", 0.2f}});
    ExpectMoves("Arrow5dowen", 0.5, {{"Dipper", 0.2f}});

    Click("ShowLoaderLegs");
    EXPECT_EQ(GameObject::Find("arkabomacs"), nullptr); // the rear arm's page is hidden
    ASSERT_NE(GameObject::Find("Frontbucketfor"), nullptr);
    ExpectMoves("Frontbucketfor", 0.5, {{"bucketJaw", 0, 20}});
    ExpectMoves("Frontbucketrea", 0.5, {{"bucketJaw", 0, 20}});
    ExpectMoves("Frontliftdowen", 0.5, {{"FrontLegL", 0.25f}, {"FrontLegR", 0.25f}});
    ExpectMoves("Frontliftup", 0.5, {{"FrontLegL", 0.25f}, {"FrontLegR", 0.25f}});
    ExpectMoves("FrontliftdowenL", 0.5, {{"FrontLegL", 0.25f}, {"FrontLegR"}});
    ExpectMoves("FrontliftupL", 0.5, {{"FrontLegL", 0.25f}, {"FrontLegR"}});
    ExpectMoves("FrontliftdowenR", 0.5, {{"FrontLegR", 0.25f}, {"FrontLegL"}});
    ExpectMoves("FrontliftupR", 0.5, {{"FrontLegR", 0.25f}, {"FrontLegL"}});
    ExpectMoves("RearliftdowenL", 0.5, {{"RearLegL", 0.25f}, {"RearLegR"}});
    ExpectMoves("RearliftupL", 0.5, {{"RearLegL", 0.25f}, {"RearLegR"}});
    ExpectMoves("RearliftdowenR", 0.5, {{"RearLegR", 0.25f}, {"RearLegL"}});
    ExpectMoves("RearliftupR", 0.5, {{"RearLegR", 0.25f}, {"RearLegL"}});
    // The flag buttons moved to this page still work here.
    ExpectMoves("butononkovakaldir", 0.5, {{"arm", 0, 9}});

    Click("ShowRearArm");
    EXPECT_EQ(GameObject::Find("Frontbucketfor"), nullptr);
    EXPECT_NE(GameObject::Find("arkabomacs"), nullptr);
}

// Away from the kerb in front of it: back, back while steering, then forward.
TEST_F(BackhoeScenario, ThePanelsPedalsDriveAndSteerIt) {
    Load("BackhoeTest");
    t.RunFor(1);
    Named("Modes")->GetComponent<kivrana::ControlModes>()->DriveMode(); // the pedals are Drive mode's
    const Vector3 start = Pos("Backhoe");
    PressFor("DriveBack", 1.5);
    Vector3 back = Pos("Backhoe");
    EXPECT_LT(back.z - start.z, -1.0f);
    EXPECT_NEAR(back.x, start.x, 0.05f);
    auto* steer = Named("SteerRight")->GetComponent<kivrana::HoldButton>();
    InvokeAll(steer->onPress);
    PressFor("DriveBack", 3);
    InvokeAll(steer->onRelease);
    Vector3 turned = Pos("Backhoe");
    EXPECT_GT(std::fabs(turned.x - back.x), 1.0f);
    t.RunFor(2);
    const Vector3 rested = Pos("Backhoe"); // let go, it has coasted to a stop
    PressFor("DriveForward", 1.5);
    EXPECT_GT(Vector3::Distance(Pos("Backhoe"), rested), 1.0f);
}

} // namespace
} // namespace kivrana::test
