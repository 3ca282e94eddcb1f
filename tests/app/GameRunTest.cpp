#include "platform/services/MailTestServer.h"
#include "platform/services/ServicesTestSupport.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>

namespace kivrana {
namespace {

int CountLines(const std::string& text) {
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines += !line.empty();
    }
    return lines;
}

TEST(GameRun, AFreshInstallFillsTheDefaultsAndCountsOpenings) {
    test::TempDir dir;
    std::string args = "--headless --frames 10 --dump-prefs --data-dir " + (dir.Path() / "data").string();
    test::RunResult first = test::RunKivrana(args, (dir.Path() / "err1").string());
    ASSERT_EQ(first.status, 0) << first.err;
    for (const char* line :
         {"Coins=500\n", "music_enabled=1\n", "notifications_enabled=1\n", "sound_enabled=1\n"}) {
        EXPECT_NE(first.out.find(line), std::string::npos) << line << " in\n" << first.out;
    }
    test::RunResult second = test::RunKivrana(args + " --set Coins=7", (dir.Path() / "err2").string());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("Coins=7\n"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("gameOpenCounter=2\n"), std::string::npos) << second.out;
}

TEST(GameRun, BadInputEndsWithStatusTwoAndOneLine) {
    test::TempDir dir;
    dir.Write("bad.json", "{\"events\": [{\"t\": 0.1, \"click\": \"NoSuchButton\"}]}");
    dir.Write("broken.json", "{\"events\": [");
    dir.Write("blocker", "a file where the data directory should be");
    std::string data = " --data-dir " + (dir.Path() / "data").string();
    struct Case {
        std::string args;
        const char* expect;
    } cases[] = {
        {"--headless --scene Nowhere" + data, "unknown scene \"Nowhere\""},
        {"--headless --fly" + data, "unknown option \"--fly\""},
        {"--headless --frames 30 --input " + (dir.Path() / "bad.json").string() + data,
         "no shown object named \"NoSuchButton\""},
        {"--headless --input " + (dir.Path() / "broken.json").string() + data, "malformed JSON"},
        {"--headless --data-dir " + (dir.Path() / "blocker" / "sub").string(),
         "cannot create the data directory"},
        {"--headless --resources " + dir.Path().string() + data, "not a resources folder"},
    };
    for (const Case& c : cases) {
        test::RunResult r = test::RunKivrana(c.args, (dir.Path() / "err").string());
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(CountLines(r.err.substr(r.err.find("error:"))), 1) << r.err;
    }
}

TEST(GameRun, ListsComponentsAndDumpsTheScene) {
    test::TempDir dir;
    test::RunResult list = test::RunKivrana("--list-components", (dir.Path() / "err").string());
    ASSERT_EQ(list.status, 0);
    for (const char* name : {"TolvanManager\n", "CoinsSystem\n", "Loader\n", "SetFps\n", "Transform\n"}) {
        EXPECT_NE(list.out.find(name), std::string::npos) << name;
    }
    test::RunResult dump =
        test::RunKivrana("--headless --frames 2 --dump-scene --data-dir " + (dir.Path() / "d").string(),
                         (dir.Path() / "err").string());
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("TolvanManager active=1 pos=0.000,0.000,0.000 euler=0.00,0.00,0.00\n"),
              std::string::npos)
        << dump.out;
}

// What an outside driver needs to click: every reachable element, in window pixels from the top left.
TEST(GameRun, DumpsTheReachableElementsInWindowPixels) {
    test::TempDir dir;
    test::RunResult r = test::RunKivrana("--headless --frames 3 --dump-ui --scene Menu --data-dir " +
                                             (dir.Path() / "d").string(),
                                         (dir.Path() / "err").string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::array<int, 4>> boxes;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        char name[128];
        std::array<int, 4> b{};
        ASSERT_EQ(std::sscanf(line.c_str(), "%127s x=%d y=%d w=%d h=%d", name, &b[0], &b[1], &b[2], &b[3]), 5)
            << line;
        EXPECT_TRUE(b[0] >= 0 && b[1] >= 0 && b[0] + b[2] <= 1280 && b[1] + b[3] <= 720) << line;
        boxes.try_emplace(name, b);
    }
    ASSERT_TRUE(boxes.count("LevelExcavatorButton")) << r.out;
    // The coin display sits at the top of the screen and Quit at the bottom.
    ASSERT_TRUE(boxes.count("CoinDisplay") && boxes.count("ExitButton")) << r.out;
    EXPECT_LT(boxes["CoinDisplay"][1], 100);
    EXPECT_GT(boxes["ExitButton"][1], 600);
}

// Quitting while a mail server keeps the feedback mail waiting: the game gives the mail up and
// ends instead of waiting for the server's time-out.
TEST(GameRun, QuittingWithTheFeedbackMailInFlightGivesItUp) {
    test::TempDir dir;
    test::SilentListener server;
    ASSERT_GT(server.Port(), 0);
    dir.Write("data/settings.json", R"({"mail": {"server": "127.0.0.1", "port": )" +
                                        std::to_string(server.Port()) +
                                        R"(, "from": "game@example.org", "to": "team@example.org",
                                            "timeout_seconds": 30}})");
    dir.Write("input.json", R"({"events": [{"t": 0.5, "click": "Star1"}, {"t": 0.8, "click": "AcceptRating"},
                                          {"t": 1.1, "click": "SendMail"}]})");
    const std::string password = "s3cret-Pa55word!";
    test::ScopedEnv env("KIVRANA_MAIL_PASSWORD", password);
    test::RunResult r = test::RunKivrana(
        "--headless --frames 120 --set gameOpenCounter=2 --dump-prefs --data-dir " +
            (dir.Path() / "data").string() + " --input " + (dir.Path() / "input.json").string(),
        (dir.Path() / "err").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("unsent mail given up at quit: mail: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the game is quitting"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Mail send:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(password), std::string::npos);
    EXPECT_EQ(r.out.find("isAppRated="), std::string::npos) << r.out;
}

} // namespace
} // namespace kivrana
