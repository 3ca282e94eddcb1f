// The built game, headless: from the menu to a crane level by clicks, as a player would.

#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace kivrana::test {
namespace {

double LoadedAt(const std::string& err, const std::string& scene) {
    std::smatch m;
    std::regex line("scene \"" + scene + "\" loaded at t=([0-9.]+)");
    return std::regex_search(err, m, line) ? std::stod(m[1]) : -1;
}

TEST(MetaGameRun, MenuToCraneLevelOneByClicks) {
    TempDir dir;
    std::string input = (dir.Path() / "input.json").string();
    std::ofstream(input)
        << R"({"events": [{"t": 0.5, "click": "LevelCraneButton"}, {"t": 3.5, "click": "Level1Button"}]})";
    RunResult r =
        RunKivrana("--headless --frames 420 --dump-prefs --dump-scene --data-dir " + dir.Path().string() +
                       " --input " + input + " --set Cranedurumu=1 --set ExcavatorLevelAc=9",
                   (dir.Path() / "err.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(LoadedAt(r.err, "CraneLevelSelect") - 0.5, 2.27, 0.04) << r.err;
    EXPECT_NEAR(LoadedAt(r.err, "Levels") - 3.5, 2.70, 0.04) << r.err;
    EXPECT_NE(r.err.find("Gecis Reklam Kodları Çalıştı"), std::string::npos);
    for (const char* key : {"CraneLevelAc=1\n", "ExcavatorLevelAc=0\n", "ForkliftLevelAc=0\n",
                            "DemolitionShearLevelAc=0\n", "FreeRideLevelAc=0\n", "CraneLevel1durumu=1\n"}) {
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    }
    EXPECT_NE(r.out.find("\nCraneLevel1 active=1"), std::string::npos);
    EXPECT_NE(r.out.find("/CraneDownPanel1 active=1"), std::string::npos);
    EXPECT_NE(r.out.find("/CraneNextLevelButton active=1"), std::string::npos);
    EXPECT_EQ(r.out.find("\nExcavatorLevel9 active=1"), std::string::npos);
}

// A fresh install's level starts, one run of the game each on the same data folder: the network's
// count and last ad live in the folder, so the third run is the first to see an ad and the fourth,
// started at once after it, sees none. The run with the ad closes it; the others find the crane's
// engine button free at once, with nothing left on screen over it.
TEST(MetaGameRun, TheAdCapCountsAcrossRestartsOfTheGame) {
    TempDir dir;
    struct Run {
        bool shown;
        const char* declined; // the network's reason
    };
    const Run runs[] = {{false, "request 1 of the first 2 after install"},
                        {false, "request 2 of the first 2 after install"},
                        {true, nullptr},
                        {false, "at most one every 120 s"}};
    for (size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string input = (dir.Path() / "input.json").string();
        std::ofstream(input) << std::string(R"({"events": [{"t": 0.5, "click": "Level1Button"},)") +
                                    (runs[i].shown ? R"({"t": 8.4, "click": "AdCloseButton"},)" : "") +
                                    R"({"t": 8.7, "click": "StartCrane"}]})";
        RunResult r = RunKivrana("--headless --scene CraneLevelSelect --frames 600 --data-dir " +
                                     dir.Path().string() + " --input " + input,
                                 (dir.Path() / "err.txt").string(), 120);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("Gecis Reklam Kodları Çalıştı"), std::string::npos);
        EXPECT_NEAR(LoadedAt(r.err, "Levels") - 0.5, 2.70, 0.04) << r.err;
        EXPECT_EQ(r.err.find("ad interstitial shown") != std::string::npos, runs[i].shown) << r.err;
        if (runs[i].declined) {
            EXPECT_NE(r.err.find("ad interstitial not shown unit \"kivrana-interstitial\": capped, "),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find(runs[i].declined), std::string::npos) << r.err;
        }
    }
}

} // namespace
} // namespace kivrana::test
