#include "scenarios/machines/MachineScene.h"

namespace kivrana::test {
namespace {

class DemolitionScenario : public MachineScene {};

// The open shear is lowered round a piece of debris so that the jaws' lips pass under it between
// its rebar ribs; closed, it lifts the piece, slews, opens and tips it off.
TEST_F(DemolitionScenario, GripsAPieceOfDebrisAndMovesIt) {
    Load("DemolitionTest");
    t.RunFor(2);
    ASSERT_EQ(Named("Debris")->Tag(), "kargo2");
    const Vector3 start = Pos("Debris");
    PressFor("bombirileriac", 13.8 / 5);
    PressFor("arkabomkapat", 13.8 / 25);
    t.RunFor(0.5);
    PressFor("arkakaldirbuton", 1.5);
    PressFor("bombirgeriac", 4.3);
    EXPECT_GT(Pos("Debris").y - start.y, 2.5f); // gripped and lifted
    PressFor("kepcebirac", 6.0);
    Vector3 carried = Pos("Debris");
    EXPECT_GT(carried.y - start.y, 2.5f);
    EXPECT_GT(Flat(carried, start), 5.0f);
    PressFor("arkaindirbuton", 1.5);
    PressFor("arkabomacs", 3.0);
    t.RunFor(2);
    Vector3 end = Pos("Debris");
    EXPECT_NEAR(end.y, 0, 0.1f); // down on the ground again, far from where it lay
    EXPECT_GT(Flat(end, start), 5.0f);
}

// The shear turns on its own axis, 30 degrees a second, while a turn button is held.
TEST_F(DemolitionScenario, TheTurnButtonsTurnTheShear) {
    Load("DemolitionTest");
    t.RunFor(1);
    ExpectMoves("Ticksup", 0.5, {{"ShearRotator", 0, 15}, {"ShearHead"}});
    ExpectMoves("Ticksdowen", 1.0, {{"ShearRotator", 0, 30}, {"ShearHead"}});
}

} // namespace
} // namespace kivrana::test
