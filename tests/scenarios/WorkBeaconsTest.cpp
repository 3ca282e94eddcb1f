// Each machine's beacon in its level: still while the machine stands or drives, turning while a
// work part moves under the player's keys, still again once the work stops.

#include "levels/LevelMachine.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "scenery/WorkBeacon.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana::test {
namespace {

struct BeaconRun {
    const char* line;
    const char* machine;
    std::vector<KeyCode> setUp; // tapped in turn before the work: crane work on, the hook out
    std::vector<KeyCode> work;  // held together: one part moving
};

void PrintTo(const BeaconRun& r, std::ostream* out) {
    *out << r.line;
}

const BeaconRun kRuns[] = {
    {"Crane", "CraneTruck", {KeyCode::O, KeyCode::K}, {KeyCode::E}},
    {"Excavator", "Backhoe", {}, {KeyCode::J, KeyCode::R}},
    {"Forklift", "Forklift", {}, {KeyCode::T, KeyCode::R}},
    {"DemolitionShear", "Demolition", {}, {KeyCode::J, KeyCode::R}},
};

class WorkBeacons : public ::testing::TestWithParam<BeaconRun> {
protected:
    void SetUp() override {
        const BeaconRun& run = GetParam();
        t.store().Set(std::string(run.line) + "LevelAc", 1);
        ASSERT_NO_FATAL_FAILURE(level.Open(t, std::string(run.line) + "Level1", run.machine));
        beacon = level.machine->GetComponentInChildren<WorkBeacon>();
        ASSERT_NE(beacon, nullptr);
        TapInTurn(t, run.setUp);
        t.RunFor(2.0);
    }

    TestEngine t;
    LevelMachine level;
    WorkBeacon* beacon = nullptr;
};

TEST_P(WorkBeacons, TurnsWhileAWorkPartMovesAndNotWhileTheMachineStandsOrDrives) {
    float angle = beacon->Angle();
    t.RunFor(1.0);
    EXPECT_FALSE(beacon->Working()) << "standing";
    EXPECT_FLOAT_EQ(beacon->Angle(), angle);

    HoldKeys(GetParam().work, true);
    t.RunFor(1.0);
    EXPECT_TRUE(beacon->Working()) << "at work";
    EXPECT_NE(beacon->Angle(), angle);
    HoldKeys(GetParam().work, false);
    t.RunFor(beacon->linger + 0.5);
    EXPECT_FALSE(beacon->Working()) << "after the work";

    angle = beacon->Angle();
    t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    t.RunFor(1.5);
    t.engine().GetInput().SetAxisSource("script", "Vertical", 0);
    EXPECT_FALSE(beacon->Working()) << "driving";
    EXPECT_FLOAT_EQ(beacon->Angle(), angle);
}

INSTANTIATE_TEST_SUITE_P(FourMachines, WorkBeacons, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<BeaconRun>& p) {
                             return std::string(p.param.line);
                         });

} // namespace
} // namespace kivrana::test
