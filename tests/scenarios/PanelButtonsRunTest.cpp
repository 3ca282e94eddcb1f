// The built game, headless, in a level: a script presses only the buttons of a panel's shown page in
// the shown mode, and the move buttons turn their parts for as long as they are held.

#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

namespace kivrana::test {
namespace {

RunResult RunLevel(TempDir& dir, const std::string& set, const std::string& events) {
    std::string args = "--headless --scene Levels --frames 120 --dump-scene --data-dir " +
                       (dir.Path() / "data").string() + " --set control_layout=1 --set " + set;
    if (!events.empty()) {
        std::string input = (dir.Path() / "input.json").string();
        std::ofstream(input) << R"({"events": [)" << events << "]}";
        args += " --input " + input;
    }
    return RunKivrana(args, (dir.Path() / "err.txt").string());
}

// The dumped Euler angle (component 0..2) of a shown object, NaN when it is not in the dump.
double Angle(const std::string& dump, const std::string& path, int component) {
    std::smatch m;
    std::regex line("\n" + path + R"( active=1 pos=\S+ euler=([-0-9.]+),([-0-9.]+),([-0-9.]+))");
    return std::regex_search(dump, m, line) ? std::stod(m[size_t(component) + 1]) : std::nan("");
}

TEST(PanelButtonsRun, AButtonOfTheHiddenPageCannotBePressed) {
    TempDir dir;
    RunResult r = RunLevel(dir, "ExcavatorLevelAc=4", R"({"t": 1.0, "press": "Frontbucketfor"})");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("/events/0: no shown object named \"Frontbucketfor\""), std::string::npos) << r.err;
}

// Half a second held is 30 frames: the clam closes 20 degrees at 40 a second, the shear turns 15
// at 30 a second.
TEST(PanelButtonsRun, HoldingTheClamAndShearTurnButtonsTurnsThem) {
    struct Case {
        const char* set;
        const char* events;
        const char* part;
        int component;
        double turn;
    } cases[] = {
        {"ExcavatorLevelAc=4",
         R"({"t": 0.6, "click": "ToggleMode"}, {"t": 0.8, "click": "ShowLoaderLegs"}, {"t": 1.0, "press": "Frontbucketfor"},
            {"t": 1.5, "release": "Frontbucketfor"})",
         "ExcavatorLevel4/Backhoe/arm/plate/bucketJaw", 0, 20},
        {"DemolitionShearLevelAc=2", R"({"t": 1.0, "press": "Ticksup"}, {"t": 1.5, "release": "Ticksup"})",
         "DemolitionShearLevel2/Demolition/Upper/Boom/Stick/ShearHead/ShearRotator", 2, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        TempDir still, held;
        RunResult before = RunLevel(still, c.set, "");
        RunResult after = RunLevel(held, c.set, c.events);
        ASSERT_EQ(after.status, 0) << after.err;
        EXPECT_NEAR(Angle(after.out, c.part, c.component) - Angle(before.out, c.part, c.component), c.turn,
                    0.05);
    }
}

} // namespace
} // namespace kivrana::test
