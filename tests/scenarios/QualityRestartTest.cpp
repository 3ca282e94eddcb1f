// The graphics quality chosen in the menu's settings survives a restart: two runs of the real menu
// on one store file, as two starts of the game on one data folder.

#include "app/ScriptedInput.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Text.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

// Notes the quality level every frame is drawn with.
class QualityProbe final : public EngineModule {
public:
    QualityProbe(Engine& engine, std::vector<int>* drawn) : engine_(engine), drawn_(drawn) {}
    void Render() override { drawn_->push_back(engine_.QualityLevel()); }

private:
    Engine& engine_;
    std::vector<int>* drawn_;
};

struct GameRun {
    std::vector<int> drawn;         // the quality of each frame
    std::string qualityTitle;       // the settings panel's quality caption at the end
    std::vector<std::string> marks; // the quality marks shown at the end
};

// One start of the game on the store file: the menu, the timeline of clicks, `seconds` of it.
GameRun StartGame(const std::filesystem::path& file, const std::string& clicks, double seconds) {
    GameRun run;
    std::string error;
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    PrefsStore::SetCurrent(store.get());
    {
        Engine::Options options;
        options.headless = true;
        options.resourcesDir = KIVRANA_RESOURCES_DIR;
        Engine engine(options);
        engine.AddModule(std::make_unique<CanvasModule>());
        engine.AddModule(std::make_unique<QualityProbe>(engine, &run.drawn));
        std::unique_ptr<ScriptedInput> script = ScriptedInput::FromText(clicks, "clicks", &error);
        EXPECT_TRUE(script) << error;
        script->Attach(engine);
        EXPECT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
        while (engine.GetClock().realTime < seconds) {
            engine.Frame();
            EXPECT_EQ(engine.FailureMessage(), "");
        }
        if (GameObject* title = engine.FindShown("QualityTitle")) {
            run.qualityTitle = title->GetComponent<Text>()->text;
        }
        for (const char* mark : {"HightMark", "MediumMark", "LowMark"}) {
            if (engine.FindShown(mark)) {
                run.marks.push_back(mark);
            }
        }
    }
    store->Save();
    PrefsStore::SetCurrent(nullptr);
    return run;
}

TEST(QualityRestart, LowChosenInOneRunIsDrawnFromTheFirstFrameOfTheNextAndTheSettingsSayLow) {
    Assets::SetResourcesDir(KIVRANA_RESOURCES_DIR);
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite3";
    const GameRun first = StartGame(
        file, R"({"events": [{"t": 0.5, "click": "SettingsButton"}, {"t": 1.0, "click": "Low"}]})", 1.5);
    ASSERT_FALSE(first.drawn.empty());
    EXPECT_EQ(first.drawn.front(), 3) << "a fresh install starts at High";
    EXPECT_EQ(first.drawn.back(), 0);
    EXPECT_EQ(first.qualityTitle, "Graphics quality: Low");
    EXPECT_EQ(first.marks, std::vector<std::string>{"LowMark"});

    const GameRun second = StartGame(file, R"({"events": [{"t": 0.5, "click": "SettingsButton"}]})", 1.0);
    ASSERT_FALSE(second.drawn.empty());
    EXPECT_EQ(second.drawn, std::vector<int>(second.drawn.size(), 0)) << "every frame, the first one too";
    EXPECT_EQ(second.qualityTitle, "Graphics quality: Low");
    EXPECT_EQ(second.marks, std::vector<std::string>{"LowMark"});
}

} // namespace
} // namespace kivrana::test
