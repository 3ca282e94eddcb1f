// A new player's first minutes in a real window, clicked through with real X pointer events: the
// clicks meet the same hit testing, overlays and pointer state as a person's mouse does.

#include "platform/render/XvfbDisplay.h"
#include "support/GameWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kivrana::test {
namespace {

using Boxes = std::map<std::string, UiBox>;

class WindowPlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Available() || access(kXdotool, X_OK) != 0) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs both)";
        }
        ASSERT_TRUE(display_.Ok()) << "Xvfb did not start";
    }

    // Where each element of a screen lies, from a headless run of that screen.
    Boxes Screen(const std::string& args, const std::string& script = "") {
        TempDir run;
        std::string input;
        if (!script.empty()) {
            input = " --input " + run.Write("script.json", script).string();
        }
        RunResult r =
            RunKivrana("--headless --dump-ui --data-dir " + run.Path().string() + input + " " + args,
                       (run / "err.txt").string());
        EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
        return ParseUiDump(r.out);
    }

    static std::string Clicks(const std::vector<std::pair<double, std::string>>& clicks) {
        std::string json = "{\"events\": [";
        for (size_t i = 0; i < clicks.size(); ++i) {
            json += (i ? ", " : "") + std::string("{\"t\": ") + std::to_string(clicks[i].first) +
                    ", \"click\": \"" + clicks[i].second + "\"}";
        }
        return json + "]}";
    }

    XvfbDisplay display_;
};

// World positions of a --trace, in the order the frames printed them.
std::vector<std::array<double, 3>> Traced(const std::string& out, const std::string& name) {
    std::vector<std::array<double, 3>> positions;
    std::istringstream lines(out);
    std::string line;
    const std::string head = "trace " + name + " ";
    while (std::getline(lines, line)) {
        std::array<double, 3> p{};
        size_t at = line.find(" pos=");
        if (line.starts_with(head) && at != std::string::npos &&
            std::sscanf(line.c_str() + at, " pos=%lf,%lf,%lf", &p[0], &p[1], &p[2]) == 3) {
            positions.push_back(p);
        }
    }
    return positions;
}

TEST_F(WindowPlayThrough, MenuToExcavatorLevelOneWorkTheArmAndHome) {
    const Boxes menu = Screen("--scene Menu --frames 3");
    const Boxes select = Screen("--scene ExcavatorLevelSelect --frames 3");
    // The level as it stands once the interstitial's countdown has run.
    const Boxes level = Screen("--scene ExcavatorLevelSelect --frames 560", Clicks({{0.5, "Level1Button"}}));
    for (const auto& [boxes, name] : {std::pair{&menu, "LevelExcavatorButton"},
                                      {&select, "Level1Button"},
                                      {&level, "AdCloseButton"},
                                      {&level, "bombirileriac"},
                                      {&level, "HomeButton"}}) {
        ASSERT_TRUE(boxes->count(name)) << name;
    }

    TempDir dir;
    GameWindow game(dir.Path().string(),
                    {"--data-dir", (dir / "data").string(), "--trace", "RearBucket", "--seed", "1"});
    ASSERT_TRUE(game.WaitForLog("scene \"Menu\" loaded")) << game.Err();
    ASSERT_TRUE(game.FindWindow());
    ASSERT_TRUE(game.Click(menu.at("LevelExcavatorButton")));
    ASSERT_TRUE(game.WaitForLog("scene \"ExcavatorLevelSelect\" loaded")) << game.Err();
    ASSERT_TRUE(game.Click(select.at("Level1Button")));
    ASSERT_TRUE(game.WaitForLog("scene \"Levels\" loaded")) << game.Err();
    ASSERT_TRUE(game.WaitForLog("ad interstitial shown")) << game.Err();
    // Its close button comes after a countdown; until then a click lands on the ad.
    bool closed = false;
    for (int i = 0; i < 60 && !closed; ++i) {
        ASSERT_TRUE(game.Click(level.at("AdCloseButton")));
        closed = game.WaitForLog("ad interstitial closed", 1, 0.5);
    }
    ASSERT_TRUE(closed) << game.Err();

    ASSERT_TRUE(game.MoveTo(level.at("bombirileriac")));
    ASSERT_TRUE(game.Xdo({"mousedown", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(game.Xdo({"mouseup", "1"}));
    ASSERT_TRUE(game.Click(level.at("HomeButton")));
    ASSERT_TRUE(game.WaitForLog("scene \"Menu\" loaded", 2)) << game.Err();
    EXPECT_EQ(game.Stop(), 0) << game.Err();

    // The boom button, held with the mouse, raised the arm: its bucket moved.
    auto bucket = Traced(game.Out(), "RearBucket");
    ASSERT_GE(bucket.size(), 2u);
    double moved = std::hypot(bucket.back()[0] - bucket.front()[0], bucket.back()[1] - bucket.front()[1],
                              bucket.back()[2] - bucket.front()[2]);
    EXPECT_GT(moved, 0.3) << "the rear bucket moved " << moved << " m";
}

} // namespace
} // namespace kivrana::test
