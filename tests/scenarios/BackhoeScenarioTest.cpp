#include "scenarios/machines/MachineScene.h"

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
    const char* buttons[] = {"butononkovakaldir", "kaldirbuton",       "arkakaldirbuton", "kepcebirac",
                             "arkakepcesabirsol", "bombirgeriac",      "bomikigeriac",    "bomkokkapat",
                             "arkabomkapat",      "butononkovaindir",  "indirbuton",      "arkaindirbuton",
                             "kepcekapats",       "arkakepcesabitsag", "bombirileriac",   "bomikiileriac",
                             "bomkokac",          "arkabomacs"};
    const char* parts[] = {"arm",  "plate", "RearLegL", "SwingPost", "SwingCarriage",
                           "Boom", "Stick", "Boom",     "RearBucket"};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(buttons[i]);
        Transform* part = Named(parts[i % std::size(parts)])->GetTransform();
        Vector3 p0 = part->Position();
        Quaternion q0 = part->Rotation();
        PressFor(buttons[i], 0.5);
        bool moved =
            Vector3::Distance(part->Position(), p0) > 1e-3f || Quaternion::Angle(part->Rotation(), q0) > 0.5f;
        EXPECT_TRUE(moved);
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

// Away from the kerb in front of it: back, back while steering, then forward.
TEST_F(BackhoeScenario, ThePanelsPedalsDriveAndSteerIt) {
    Load("BackhoeTest");
    t.RunFor(1);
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
    PressFor("DriveForward", 1.5);
    EXPECT_GT(Vector3::Distance(Pos("Backhoe"), turned), 1.0f);
}

} // namespace
} // namespace kivrana::test
