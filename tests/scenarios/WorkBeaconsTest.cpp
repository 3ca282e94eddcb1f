// Each machine's beacon in its level: still while the machine stands or drives, turning while a
// work part moves under the player's keys, still again once the work stops.

#include "crane/ONOFFTruckCrane.h"
#include "levels/LevelChecks.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsModule.h"
#include "scenery/WorkBeacon.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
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
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        t.engine().AddModule(std::make_unique<CanvasModule>());
        t.engine().AddModule(std::make_unique<AudioModule>(true));
        t.store().Set(std::string(run.line) + "LevelAc", 1);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.Frames(3);
        GameObject* group = t.engine().FindShown(std::string(run.line) + "Level1");
        ASSERT_NE(group, nullptr);
        Walk(group,
             [&](GameObject* o) { machine = machine ? machine : (o->Name() == run.machine ? o : nullptr); });
        ASSERT_NE(machine, nullptr);
        beacon = machine->GetComponentInChildren<WorkBeacon>();
        ASSERT_NE(beacon, nullptr);
        if (auto* switches = group->GetComponentInChildren<ONOFFTruckCrane>()) {
            switches->StartCrane();
        }
        t.RunFor(1.0);
        for (KeyCode k : run.setUp) {
            Keys({k}, true);
            t.Frames(3);
            Keys({k}, false);
            t.Frames(3);
        }
        t.RunFor(2.0);
    }
    void Keys(const std::vector<KeyCode>& keys, bool held) {
        for (KeyCode k : keys) {
            t.engine().GetInput().SetKeyState(k, held);
        }
    }

    TestEngine t;
    GameObject* machine = nullptr;
    WorkBeacon* beacon = nullptr;
};

TEST_P(WorkBeacons, TurnsWhileAWorkPartMovesAndNotWhileTheMachineStandsOrDrives) {
    float angle = beacon->Angle();
    t.RunFor(1.0);
    EXPECT_FALSE(beacon->Working()) << "standing";
    EXPECT_FLOAT_EQ(beacon->Angle(), angle);

    Keys(GetParam().work, true);
    t.RunFor(1.0);
    EXPECT_TRUE(beacon->Working()) << "at work";
    EXPECT_NE(beacon->Angle(), angle);
    Keys(GetParam().work, false);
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
