// The built game, headless, from a line's level selection through a level to its finish panel and
// back by the next-level button: each script in tests/scenarios/levels is a level's proof of
// being finishable.

#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace kivrana::test {
namespace {

struct LevelScript {
    const char* line;
    int level;
    int frames; // past the script's last click
    int reward;
};

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class LevelRun : public ::testing::TestWithParam<LevelScript> {};

TEST_P(LevelRun, FromTheSelectionToTheFinishPanelOpensTheNextLevelAndPays) {
    const LevelScript& run = GetParam();
    const std::string line = run.line;
    const std::string level = std::to_string(run.level);
    TempDir dir;
    const std::string script =
        std::string(KIVRANA_TESTS_DIR) + "/scenarios/levels/" + line + "Level" + level + ".json";
    ShowEveryInterstitial(dir.Path());
    RunResult r = RunKivrana(
        "--headless --scene " + line + "LevelSelect --frames " + std::to_string(run.frames) +
            " --dump-prefs --dump-scene --data-dir " + dir.Path().string() + " --input " + script +
            " --set Coins=1000 --set control_layout=1 --set " + line + "Level" + level + "durumu=1",
        (dir.Path() / "err.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    // A piece set down past the target completes again, finds no "DownPanel" and pays nothing.
    EXPECT_GE(Occurrences(r.err, "Level Tamamlandı"), 1) << r.err;
    EXPECT_NE(r.err.find("Kargo Bırakıldı"), std::string::npos);
    if (line == "DemolitionShear") {
        // The shear's jaws gripped what it delivered.
        EXPECT_LT(r.err.find("Shear grips"), r.err.find("Kargo Bırakıldı")) << r.err;
    }
    // The finish panel's next-level button leads back to the same line's selection.
    EXPECT_EQ(Occurrences(r.err, "scene \"" + line + "LevelSelect\" loaded"), 2) << r.err;
    // It frames the level the finish opened, the rest unframed.
    EXPECT_EQ(Occurrences(r.out, "/Highlight" + std::to_string(run.level + 1) + " active=1 "), 1) << r.out;
    const std::regex framed(R"(/Highlight[0-9]+ active=1 )");
    EXPECT_EQ(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), framed), std::sregex_iterator()),
              1)
        << r.out;
    EXPECT_NE(r.out.find(line + "Level" + std::to_string(run.level + 1) + "durumu=1\n"), std::string::npos)
        << r.out;
    EXPECT_NE(("\n" + r.out).find("\nCoins=" + std::to_string(1000 + run.reward) + "\n"), std::string::npos)
        << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelRun,
    ::testing::Values(LevelScript{"Crane", 1, 2772, 150}, LevelScript{"Crane", 10, 8602, 150},
                      LevelScript{"Crane", 17, 7110, 150}, LevelScript{"Excavator", 1, 1800, 150},
                      LevelScript{"Excavator", 2, 2910, 150}, LevelScript{"Excavator", 7, 3964, 150},
                      LevelScript{"Excavator", 10, 2910, 150}, LevelScript{"Excavator", 13, 3120, 150},
                      LevelScript{"Excavator", 17, 6750, 150}, LevelScript{"Forklift", 1, 1850, 150},
                      LevelScript{"Forklift", 7, 2192, 150}, LevelScript{"Forklift", 10, 2210, 150},
                      LevelScript{"Forklift", 13, 3000, 150}, LevelScript{"Forklift", 17, 11332, 150},
                      LevelScript{"DemolitionShear", 1, 1992, 150},
                      LevelScript{"DemolitionShear", 13, 4292, 150},
                      LevelScript{"DemolitionShear", 17, 7510, 150}),
    [](const auto& param) {
        return std::string(param.param.line) + "Level" + std::to_string(param.param.level);
    });

double LoadedAt(const std::string& err, const std::string& scene, int nth) {
    std::regex line("scene \"" + scene + "\" loaded at t=([0-9.]+)");
    int n = 0;
    for (std::sregex_iterator it(err.begin(), err.end(), line), end; it != end; ++it) {
        if (n++ == nth) {
            return std::stod((*it)[1]);
        }
    }
    return -1;
}

// The finish panel's other two buttons, pressed where the forklift's first run presses "next".
TEST(LevelFinishPanel, ReplayStartsTheLevelAgainAndHomeOpensTheMenu) {
    struct Case {
        const char* button;
        const char* scene;
        int nth;      // which load of that scene the button causes
        double delay; // seconds from the click to that load
    };
    std::ifstream in(std::string(KIVRANA_TESTS_DIR) + "/scenarios/levels/ForkliftLevel1.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    const std::smatch click = [&] {
        std::smatch m;
        std::regex_search(original, m, std::regex(R"re(\{"t": ([0-9.]+), "click": "FinishNextButton"\})re"));
        return m;
    }();
    ASSERT_FALSE(click.empty());
    const double at = std::stod(click[1]);
    for (const Case& c : {Case{"FinishReplayButton", "Levels", 1, 2.64 + 0.35 + 0.21},
                          Case{"FinishHomeButton", "Menu", 0, 0.0}}) {
        TempDir dir;
        const std::string script = (dir.Path() / "script.json").string();
        std::ofstream(script) << std::regex_replace(original, std::regex("FinishNextButton"), c.button);
        ShowEveryInterstitial(dir.Path());
        RunResult r = RunKivrana("--headless --scene ForkliftLevelSelect --frames " +
                                     std::to_string(int(at * 60) + 300) + " --dump-prefs --data-dir " +
                                     dir.Path().string() + " --input " + script,
                                 (dir.Path() / "err.txt").string());
        ASSERT_EQ(r.status, 0) << c.button << "\n" << r.err;
        EXPECT_NEAR(LoadedAt(r.err, c.scene, c.nth) - at, c.delay, 0.05) << c.button << "\n" << r.err;
        const std::string prefs = "\n" + r.out;
        EXPECT_NE(prefs.find("\nForkliftLevelAc=1\n"), std::string::npos) << c.button;
        EXPECT_NE(prefs.find("\nForkliftLevel2durumu=1\n"), std::string::npos) << c.button;
        // Both buttons clear the delivery count; the replayed level's zone starts it afresh as well.
        EXPECT_EQ(prefs.find("\nsayi="), std::string::npos) << c.button << prefs;
    }
}

} // namespace
} // namespace kivrana::test
