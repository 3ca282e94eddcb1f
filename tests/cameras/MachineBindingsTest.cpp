// The player's binding table on each line's level 1: a key rebound in the data folder's file works
// the part, the key it replaced no longer does, and a game-pad button bound to the action works it too.

#include "cameras/BindingTable.h"
#include "levels/LevelMachine.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Services.h"
#include "scenery/WorkBeacon.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "trucks/TruckController.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

struct Rebound {
    const char* line;
    const char* machine;        // the binding table's machine
    const char* root;           // the machine's object in the level
    std::vector<KeyCode> setUp; // tapped in turn before the work: crane work on, the hook out
    const char* action;
    KeyCode key;                        // the new key of the action
    std::vector<KeyCode> before, after; // held together to work the part, with the old and the new key
};

void PrintTo(const Rebound& r, std::ostream* out) {
    *out << r.line << " " << r.action;
}

const Rebound kRuns[] = {
    {"Crane",
     "Crane",
     "CraneTruck",
     {KeyCode::O, KeyCode::K},
     "slewRight",
     KeyCode::U,
     {KeyCode::E},
     {KeyCode::U}},
    {"Excavator",
     "Backhoe",
     "Backhoe",
     {},
     "boomUp",
     KeyCode::U,
     {KeyCode::J, KeyCode::R},
     {KeyCode::J, KeyCode::U}},
    {"Forklift",
     "Forklift",
     "Forklift",
     {},
     "forks",
     KeyCode::Y,
     {KeyCode::T, KeyCode::R},
     {KeyCode::Y, KeyCode::R}},
    {"DemolitionShear",
     "Demolition",
     "Demolition",
     {},
     "stickUp",
     KeyCode::Alpha6,
     {KeyCode::K, KeyCode::R},
     {KeyCode::K, KeyCode::Alpha6}},
};

// The table saved as the data folder's file, the folder in use while the scope lasts.
void UseTable(const BindingTable& table, const TempDir& dir, std::unique_ptr<ScopedServices>* scope) {
    std::string problem;
    ASSERT_TRUE(table.Save(dir.Path(), &problem)) << problem;
    Services services;
    services.dataDir = dir.Path();
    *scope = std::make_unique<ScopedServices>(services);
}

class MachineBindingsRun : public ::testing::TestWithParam<Rebound> {
protected:
    // The level, with the table as the file of the data folder holds it.
    void Start(const BindingTable& table) {
        const Rebound& run = GetParam();
        ASSERT_NO_FATAL_FAILURE(UseTable(table, dir, &scope));
        t.store().Set(std::string(run.line) + "LevelAc", 1);
        ASSERT_NO_FATAL_FAILURE(level.Open(t, std::string(run.line) + "Level1", run.root));
        beacon = level.machine->GetComponentInChildren<WorkBeacon>();
        ASSERT_NE(beacon, nullptr);
        TapInTurn(t, run.setUp);
        t.RunFor(2.0);
    }
    // Whether holding the keys for a second works a part.
    bool Works(const std::vector<KeyCode>& keys) {
        t.RunFor(beacon->linger + 0.5);
        EXPECT_FALSE(beacon->Working());
        HoldKeys(keys, true);
        t.RunFor(1.0);
        bool working = beacon->Working();
        HoldKeys(keys, false);
        return working;
    }
    size_t Action() const { return *BindingTable::Find(GetParam().machine, GetParam().action); }

    TempDir dir;
    std::unique_ptr<ScopedServices> scope;
    TestEngine t;
    LevelMachine level;
    WorkBeacon* beacon = nullptr;
};

TEST_P(MachineBindingsRun, TheDefaultKeysWorkThePart) {
    ASSERT_NO_FATAL_FAILURE(Start(BindingTable()));
    EXPECT_TRUE(Works(GetParam().before));
}

TEST_P(MachineBindingsRun, AReboundKeyWorksThePartAndTheOldOneNoLonger) {
    BindingTable table;
    ASSERT_TRUE(table.SetKey(Action(), GetParam().key));
    ASSERT_NO_FATAL_FAILURE(Start(table));
    EXPECT_FALSE(Works(GetParam().before)) << "the old key";
    EXPECT_TRUE(Works(GetParam().after)) << "the new key";
}

TEST_P(MachineBindingsRun, AGamePadButtonWorksThePartAsItsKeysDo) {
    BindingTable table;
    const Rebound& run = GetParam();
    // Its chord's direction key for a part selector, so that the one button moves the part.
    size_t action = Action();
    if (BindingTable::Actions()[action].kind == BindingKind::Select) {
        for (size_t i = 0; i < BindingTable::Actions().size(); ++i) {
            if (BindingTable::Actions()[i].selector == run.action &&
                BindingTable::Actions()[i].machine == run.machine) {
                action = i;
                break;
            }
        }
    }
    ASSERT_TRUE(table.SetPad(action, KeyCode::PadRightShoulder));
    ASSERT_NO_FATAL_FAILURE(Start(table));
    EXPECT_FALSE(Works({KeyCode::PadLeftShoulder})) << "an unbound button";
    EXPECT_TRUE(Works({KeyCode::PadRightShoulder}));
}

INSTANTIATE_TEST_SUITE_P(FourMachines, MachineBindingsRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Rebound>& p) {
                             return std::string(p.param.line);
                         });

// The crane's set holds the dump truck too: its keys are the crane truck's in the table.
TEST(MachineBindings, TheCraneSetsDumpTruckTakesItsKeysFromTheTable) {
    TempDir dir;
    BindingTable table;
    table.SetKey(*BindingTable::Find("Crane", "dumpBodyUp"), KeyCode::Alpha5);
    std::unique_ptr<ScopedServices> scope;
    ASSERT_NO_FATAL_FAILURE(UseTable(table, dir, &scope));
    TestEngine t;
    t.engine().AddModule(std::make_unique<PhysicsModule>());
    t.engine().AddModule(std::make_unique<CanvasModule>());
    t.store().Set("CraneLevelAc", 1);
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    t.Frames(2);
    GameObject* group = t.engine().FindShown("CraneLevel1");
    ASSERT_NE(group, nullptr);
    auto* truck = group->GetComponentInChildren<TruckController>(true);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->Arrow_Rotate_keyB, KeyCode::Alpha5);
    EXPECT_EQ(truck->Arrow_Rotate_keyA, KeyCode::Alpha1);
}

} // namespace
} // namespace kivrana::test
