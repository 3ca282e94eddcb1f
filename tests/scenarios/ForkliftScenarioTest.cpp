#include "scenarios/machines/MachineScene.h"

namespace kivrana::test {
namespace {

class ForkliftScenario : public MachineScene {};

// Forks low under the pallet's deck, tilted back, raised a metre, then driven on.
TEST_F(ForkliftScenario, LiftsAPalletOneMetreAndDrivesFiveMetresWithIt) {
    Load("ForkliftTest");
    t.RunFor(2);
    const Vector3 start = Pos("Pallet");
    Drive(0.5f, 0, 2.0);
    t.RunFor(1);
    EXPECT_NEAR(Pos("Pallet").z, start.z, 0.2f); // the forks slid in without pushing it
    PressFor("bombirgeriac", 1.5);
    PressFor("arkakaldirbuton", 2.9);
    Vector3 lifted = Pos("Pallet");
    EXPECT_GE(lifted.y - start.y, 1.0f);
    const Vector3 machineBefore = Pos("Forklift");
    Drive(0.6f, 0, 5.0);
    t.RunFor(2);
    Vector3 end = Pos("Pallet");
    EXPECT_GE(Flat(Pos("Forklift"), machineBefore), 5.0f);
    EXPECT_GE(Flat(end, lifted), 5.0f);
    EXPECT_GE(end.y - start.y, 1.0f); // still on the raised forks
    EXPECT_EQ(Named("Pallet")->Tag(), "kargo");
}

TEST_F(ForkliftScenario, ForksStopExactlyAtTheTopAndTheTiltAtItsBound) {
    Load("ForkliftTest");
    t.RunFor(1);
    PressFor("arkakaldirbuton", 6);
    PressFor("bombirileriac", 5);
    Transform* left = Named("ForkL")->GetTransform();
    Transform* right = Named("ForkR")->GetTransform();
    EXPECT_EQ(left->LocalPosition(), (Vector3{-0.28f, 2.0f, 0.12f}));
    EXPECT_EQ(right->LocalPosition(), (Vector3{0.28f, 2.0f, 0.12f}));
    EXPECT_NEAR(Named("Mast")->GetTransform()->LocalEulerAngles().x, 5, 1e-3f);
}

} // namespace
} // namespace kivrana::test
