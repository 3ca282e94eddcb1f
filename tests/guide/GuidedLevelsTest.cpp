// The guide in the game's own levels: level 1 of each line walks the player through its steps,
// every level lists them under "How to play", and a scripted run of the crane's level 1 that does
// what the guide says sees each step ticked.

#include "guide/LevelGuide.h"
#include "guide/LevelPieces.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

constexpr const char* kLines[] = {"Crane", "Excavator", "Forklift", "DemolitionShear"};

// A level group's contents are built when it is first shown; build them here, hidden.
GameObject* Group(Engine& engine, const std::string& name) {
    for (GameObject* root : engine.LoadedScene()->Roots()) {
        if (root->Name() == name) {
            std::string error;
            EXPECT_TRUE(BuildDeferredChildren(engine, root, &error)) << error;
            return root;
        }
    }
    return nullptr;
}

std::vector<std::string> StepTexts(const LevelGuide& guide) {
    std::vector<std::string> out;
    for (const Ref<GuideStep>& step : guide.steps) {
        out.push_back(step->text);
    }
    return out;
}

TEST(GuidedLevels, OnlyLevelOneIsGuidedAndEveryLevelsHowToPlayListsTheLinesSteps) {
    TestEngine t;
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    for (const std::string line : kLines) {
        GameObject* first = Group(t.engine(), line + "Level1");
        ASSERT_NE(first, nullptr) << line;
        const LevelGuide* guide = first->GetComponentInChildren<LevelGuide>(true);
        ASSERT_NE(guide, nullptr) << line;
        const std::vector<std::string> steps = StepTexts(*guide);
        ASSERT_GE(steps.size(), 4u) << line;
        std::string listed;
        for (size_t i = 0; i < steps.size(); ++i) {
            listed += (i ? "\n" : "") + std::to_string(i + 1) + ". " + steps[i];
        }
        for (int n = 1; n <= 20; ++n) {
            const std::string name = line + "Level" + std::to_string(n);
            GameObject* group = Group(t.engine(), name);
            ASSERT_NE(group, nullptr) << name;
            EXPECT_EQ(group->GetComponentInChildren<LevelGuide>(true) != nullptr, n == 1) << name;
            const std::vector<GameObject*> list = NamedObjects(*group, "HowToPlaySteps");
            ASSERT_EQ(list.size(), 1u) << name;
            EXPECT_EQ(list[0]->GetComponent<Text>()->GetText(), listed) << name;
            EXPECT_EQ(NamedObjects(*group, "HowToPlayButton").size(), 1u) << name;
        }
    }
}

RunResult RunScript(const TempDir& dir, const std::string& script, int frames, const std::string& extra) {
    ShowEveryInterstitial(dir.Path());
    return RunKivrana("--headless --scene CraneLevelSelect --frames " + std::to_string(frames) +
                          " --data-dir " + dir.Path().string() + " --input " + script + " --set Coins=1000 " +
                          extra,
                      (dir.Path() / "err.txt").string());
}

TEST(GuidedLevels, TheCranesFirstLevelDoneAsTheGuideSaysTicksEveryStepInOrder) {
    TestEngine t;
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    const std::vector<std::string> steps =
        StepTexts(*Group(t.engine(), "CraneLevel1")->GetComponentInChildren<LevelGuide>(true));
    TempDir dir;
    RunResult r = RunScript(dir, std::string(KIVRANA_TESTS_DIR) + "/scenarios/levels/CraneLevel1Guided.json",
                            3000, "--set CraneLevel1durumu=1 --dump-prefs");
    ASSERT_EQ(r.status, 0) << r.err;
    size_t at = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string line = "Guide step " + std::to_string(i + 1) + " done: " + steps[i] + "\n";
        const size_t found = r.err.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << r.err;
        at = found;
    }
    EXPECT_LT(r.err.find("Kargo Bırakıldı"), at) << "the last step is the delivery";
    EXPECT_NE(r.out.find("CraneLevel2durumu=1\n"), std::string::npos) << r.out;
}

TEST(GuidedLevels, ALaterLevelShowsNoGuideButHowToPlayOpensTheStepsAndCloses) {
    TempDir dir;
    const std::string script = (dir.Path() / "script.json").string();
    for (bool close : {false, true}) {
        std::ofstream(script)
            << R"({"events": [{"t": 0.5, "click": "Level10Button"}, {"t": 8.4, "click": "AdCloseButton"},
                                    {"t": 9.0, "click": "HowToPlayButton"})"
            << (close ? R"(, {"t": 10.0, "click": "HowToPlayClose"})" : "") << "]}";
        RunResult r = RunScript(dir, script, 660, "--set CraneLevel10durumu=1 --dump-ui");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("Guide step"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("\nHowToPlayClose ") != std::string::npos, !close) << r.out;
        EXPECT_NE(r.out.find("\nHowToPlayButton "), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace kivrana::test
