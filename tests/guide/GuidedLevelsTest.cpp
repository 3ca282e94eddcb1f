// The guide in the game's own levels: level 1 of each line walks the player through its steps,
// every level lists them under "How to play", and a scripted run of each line's level 1 that does
// what the guide says sees each step ticked.

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "guide/CargoIndicator.h"
#include "guide/LevelGuide.h"
#include "guide/LevelPieces.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/Settings.h"
#include "shell/PrefsKeys.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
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

// A line's level 1 played in the game's modules by a script that clicks only what is on screen,
// as a player following the guide would, in the sticks layout or the hold buttons'; it notes when
// each step comes up and whether all of its pulsing controls are on screen then.
struct GuidedRun {
    GuidedRun(const std::string& line, bool buttons, const std::string& scriptName) {
        AdsSettings ads;
        ads.interstitialSkippedStarts = 0; // every level start shows its ad, which the script closes
        ads.interstitialIntervalSeconds = 0;
        AddGameModules(te.engine(), true, ads, dir.Path());
        sink = Log::AddSink([this](std::string_view l) { log += std::string(l) + "\n"; });
        te.store().Set(line + "Level1durumu", 1);
        te.store().Set(kControlLayoutKey, buttons ? 1 : 0);
        std::string error;
        script =
            ScriptedInput::Load(std::string(KIVRANA_TESTS_DIR) + "/scenarios/levels/" + scriptName, &error);
        EXPECT_TRUE(script) << error;
        script->Attach(te.engine());
        EXPECT_TRUE(te.engine().LoadSceneNow(line + "LevelSelect", &error)) << error;
    }
    ~GuidedRun() { Log::RemoveSink(sink); }
    // Until the script's last event; the step texts as they came up, and what was hidden then.
    void Play() {
        int current = -1;
        bool wasOut = false;
        for (int frame = 0; frame < 60 * 60 && !script->Finished(); ++frame) {
            te.Frames(1);
            ASSERT_EQ(te.engine().FailureMessage(), "");
            GameObject* o = te.engine().FindShown("Guide");
            const LevelGuide* guide = o ? o->GetComponent<LevelGuide>() : nullptr;
            const bool out = guide && guide->indicator && Carrying(*guide) && !guide->indicator->Shows();
            if (out && !wasOut) {
                signOut += "step " + std::to_string(guide->Ticked() + 1) + " at " +
                           std::to_string(te.engine().GetClock().realTime) + " s; ";
            }
            wasOut = out;
            if (!guide || guide->Ticked() == current || guide->Ticked() >= int(guide->steps.size())) {
                continue;
            }
            if (steps.empty()) {
                steps = StepTexts(*guide);
            }
            current = guide->Ticked();
            const GuideStep& step = *guide->steps[size_t(current)];
            cameUp.push_back(step.text);
            for (const std::string& control : step.Controls()) {
                if (!te.engine().FindShown(control)) {
                    hidden += "step " + std::to_string(current + 1) + " " + control + "; ";
                }
            }
        }
        te.Frames(60);
    }
    // From the step that takes the cargo until the one that sets it down, the tool has it.
    static bool Carrying(const LevelGuide& guide) {
        const int at = guide.Ticked();
        for (int i = 0; i < at; ++i) {
            if (guide.steps[size_t(i)]->check == GuideCheck::CargoHeld) {
                return at + 1 < int(guide.steps.size());
            }
        }
        return false;
    }
    TempDir dir;
    TestEngine te;
    std::unique_ptr<ScriptedInput> script;
    int sink = 0;
    std::string log;
    std::vector<std::string> steps;
    std::vector<std::string> cameUp;
    std::string hidden;
    std::string signOut;
};

TEST(GuidedLevels, EachLinesFirstLevelDoneAsTheGuideSaysShowsAndTicksEveryStepInOrderInEitherLayout) {
    // The forklift has no sticks: one script plays both layouts.
    const struct {
        const char* line;
        bool buttons;
        const char* script;
    } runs[] = {
        {"Crane", false, "CraneLevel1Guided.json"},
        {"Crane", true, "CraneLevel1GuidedButtons.json"},
        {"Excavator", false, "ExcavatorLevel1Guided.json"},
        {"Excavator", true, "ExcavatorLevel1GuidedButtons.json"},
        {"Forklift", false, "ForkliftLevel1Guided.json"},
        {"Forklift", true, "ForkliftLevel1Guided.json"},
        {"DemolitionShear", false, "DemolitionShearLevel1Guided.json"},
        {"DemolitionShear", true, "DemolitionShearLevel1GuidedButtons.json"},
    };
    for (const auto& r : runs) {
        const std::string line = r.line;
        SCOPED_TRACE(line + (r.buttons ? " with hold buttons" : " with sticks"));
        GuidedRun run(line, r.buttons, r.script);
        run.Play();
        const std::vector<std::string>& steps = run.steps;
        ASSERT_GE(steps.size(), 4u);
        EXPECT_EQ(run.cameUp, steps);
        EXPECT_EQ(run.hidden, "") << "controls the guide pulsed off screen";
        EXPECT_EQ(run.signOut, "") << "frames the tool carried the cargo with its sign out";
        size_t at = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string done = "Guide step " + std::to_string(i + 1) + " done: " + steps[i] + "\n";
            const size_t found = run.log.find(done, at);
            ASSERT_NE(found, std::string::npos) << done << run.log;
            at = found;
        }
        EXPECT_LT(run.log.find("Kargo Bırakıldı"), at) << "the last step is the delivery";
        EXPECT_EQ(run.te.store().Get(line + "Level2durumu"), 1);
    }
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
