// A new player's first minutes in a real window, clicked through with real X pointer events: the
// clicks meet the same hit testing, overlays and pointer state as a person's mouse does.

#include "platform/render/XvfbDisplay.h"
#include "platform/services/MailTestServer.h"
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
        ShowEveryInterstitial(run.Path());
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

// World positions of a --trace, in the order the frames printed them, from the last scene that
// shows the object: the trace pauses while a scene without it is shown (the menu's turntable
// carries a drawn copy of the machine with the same part names).
std::vector<std::array<double, 3>> Traced(const std::string& out, const std::string& name) {
    std::vector<std::array<double, 3>> positions;
    std::istringstream lines(out);
    std::string line;
    const std::string head = "trace " + name + " ";
    double last = -1;
    while (std::getline(lines, line)) {
        std::array<double, 3> p{};
        double t = 0;
        if (line.starts_with(head) &&
            std::sscanf(line.c_str() + head.size(), "t=%lf pos=%lf,%lf,%lf", &t, &p[0], &p[1], &p[2]) == 4) {
            if (last >= 0 && (t - last > 0.5 || t < last)) {
                positions.clear();
            }
            positions.push_back(p);
            last = t;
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
                                      {&level, "RightStick"},
                                      {&level, "HomeButton"}}) {
        ASSERT_TRUE(boxes->count(name)) << name;
    }

    TempDir dir;
    ShowEveryInterstitial(dir / "data");
    GameWindow game(dir.Path().string(),
                    {"--data-dir", (dir / "data").string(), "--trace", "RearBucket", "--seed", "1"});
    ASSERT_TRUE(game.WaitForLog("scene \"Menu\" loaded")) << game.Err();
    ASSERT_TRUE(game.FindWindow());
    ASSERT_TRUE(game.Click(menu.at("LevelExcavatorButton")));
    ASSERT_TRUE(game.WaitForLog("scene \"ExcavatorLevelSelect\" loaded")) << game.Err();
    ASSERT_TRUE(game.Click(select.at("Level1Button")));
    ASSERT_TRUE(game.WaitForLog("scene \"Levels\" loaded")) << game.Err();
    ASSERT_TRUE(game.WaitForLog("ad interstitial shown")) << game.Err();
    // Its close button comes after a countdown in real time; a click before then lands on the ad,
    // and one too many would land on what lies under the button once the ad has gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    bool closed = false;
    for (int i = 0; i < 3 && !closed; ++i) {
        ASSERT_TRUE(game.Click(level.at("AdCloseButton")));
        closed = game.WaitForLog("ad interstitial closed", 1, 30);
    }
    ASSERT_TRUE(closed) << game.Err();

    // The right stick pushed forward: the boom goes down.
    ASSERT_TRUE(game.MoveTo(level.at("RightStick")));
    ASSERT_TRUE(game.Xdo({"mousedown", "1"}));
    ASSERT_TRUE(game.Xdo({"mousemove_relative", "--", "0", "-40"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    ASSERT_TRUE(game.Xdo({"mouseup", "1"}));
    ASSERT_TRUE(game.Click(level.at("HomeButton")));
    ASSERT_TRUE(game.WaitForLog("scene \"Menu\" loaded", 2)) << game.Err();
    EXPECT_EQ(game.Stop(), 0) << game.Err();

    // The stick, held off its centre with the mouse, moved the arm: its bucket moved.
    auto bucket = Traced(game.Out(), "RearBucket");
    ASSERT_GE(bucket.size(), 2u);
    double moved = std::hypot(bucket.back()[0] - bucket.front()[0], bucket.back()[1] - bucket.front()[1],
                              bucket.back()[2] - bucket.front()[2]);
    EXPECT_GT(moved, 0.2) << "the rear bucket moved " << moved << " m";
}

// Every way out of the rating window leaves the menu working: Settings opens afterwards.
TEST_F(WindowPlayThrough, EachWayOutOfTheRatingWindowLeavesTheMenuWorking) {
    const std::string rating = "--scene Menu --set gameOpenCounter=2";
    const Boxes main = Screen(rating + " --frames 3");
    const Boxes feedback = Screen(rating + " --frames 60", Clicks({{0.2, "Star2"}, {0.4, "AcceptRating"}}));
    const Boxes market = Screen(rating + " --frames 60", Clicks({{0.2, "Star5"}, {0.4, "AcceptRating"}}));

    TempDir dir;
    TestAuthority authority(dir.Path(), "window-test");
    ASSERT_TRUE(authority.Ok()) << authority.Error();
    KeyPair keys = authority.Issue("server", "IP:127.0.0.1");
    SmtpTestServer server(dir.Path(), {true, keys, "game@example.org", "secret"});
    ASSERT_TRUE(server.Ready()) << server.Diagnostics();

    struct Way {
        const char* name;
        std::vector<std::pair<const Boxes*, const char*>> clicks;
        const char* logged; // a line that shows the way was taken
    };
    const std::vector<Way> ways{
        {"later", {{&main, "RateLater"}}, ""},
        {"low stars, close", {{&main, "Star2"}, {&main, "AcceptRating"}, {&feedback, "CloseWindow"}}, ""},
        {"high stars, close", {{&main, "Star5"}, {&main, "AcceptRating"}, {&market, "CloseWindow"}}, ""},
        {"high stars, open the store",
         {{&main, "Star5"}, {&main, "AcceptRating"}, {&market, "RateMarket"}},
         ""},
        {"send feedback",
         {{&main, "Star2"}, {&main, "AcceptRating"}, {&feedback, "userMessage"}, {&feedback, "SendMail"}},
         "Mail send:"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TempDir run;
        const std::string data = (run / "data").string();
        run.Write("data/settings.json",
                  "{\"mail\": {\"server\": \"127.0.0.1\", \"port\": " + std::to_string(server.Port()) +
                      ", \"from\": \"game@example.org\", \"to\": \"team@example.org\", \"ca_file\": \"" +
                      authority.Certificate().string() + "\", \"password_file\": \"" +
                      run.Write("password", "secret").string() + "\"}}");
        GameWindow game(run.Path().string(), {"--data-dir", data, "--set", "gameOpenCounter=2", "--dump-ui"});
        ASSERT_TRUE(game.WaitForLog("scene \"Menu\" loaded")) << game.Err();
        ASSERT_TRUE(game.FindWindow());
        for (const auto& [boxes, name] : way.clicks) {
            ASSERT_TRUE(boxes->count(name)) << name;
            ASSERT_TRUE(game.Click(boxes->at(name))) << name;
            if (std::string(name) == "userMessage") {
                ASSERT_TRUE(game.Xdo({"type", "--delay", "20", "The crane is great"}));
            }
            // Room for the frame that takes the click, also on a busy machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
        if (*way.logged) {
            ASSERT_TRUE(game.WaitForLog(way.logged, 1, 30)) << game.Err();
        }
        ASSERT_TRUE(game.Click(main.at("SettingsButton")));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_EQ(game.Stop(), 0) << game.Err();
        const Boxes after = ParseUiDump(game.Out());
        EXPECT_FALSE(after.count("black")) << "the rating backdrop is still up";
        EXPECT_TRUE(after.count("OnSoundButtonPressed")) << "the settings did not open:\n" << game.Out();
    }
}

} // namespace
} // namespace kivrana::test
