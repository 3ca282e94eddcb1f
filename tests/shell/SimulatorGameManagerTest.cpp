/*
 * Presses the buttons of a SimulatorGameManager assembled by hand and checks what comes out: scene
 * loads, stored values, the quality level, opened pages, the shared intent and the quit request.
 * The fixture fills in recording services, creates the manager, gives it two labels and runs one
 * frame before a test body starts. Tests then call the button methods directly, let frames or
 * seconds pass, and read the results. The table-driven tests press button after button on one
 * manager, so their loops must first clear whatever an earlier row could have left behind.
 */
#include "shell/SimulatorGameManager.h"

#include "platform/services/Services.h"
#include "progression/MetaTestSupport.h"

#include <functional>

namespace kivrana::test {
namespace {

class SimulatorGameManagerTest : public MetaTest {
protected:
    // The services are installed before the manager is created, and the labels are assigned before
    // the first frame runs, so no frame passes with the manager half wired.
    SimulatorGameManagerTest() {
        services.settings = &settings;
        services.urlOpener = &urls;
        services.shareSheet = &share;
        scoped.emplace(services);
        manager = Object("SimulatorGameManager")->AddComponent<SimulatorGameManager>();
        manager->LoadingText = loading = Object("LoadingText");
        manager->WaitText = wait = Object("WaitText", false);
        te.Frames(1);
    }

    Settings settings;
    RecordingUrlOpener urls;
    RecordingShareSheet share;
    Services services;
    // Optional because it can only be built once the constructor body has filled in services. It
    // is declared after services and the doubles, so it is destroyed before the objects they point
    // to.
    std::optional<ScopedServices> scoped;
    SimulatorGameManager* manager = nullptr;
    GameObject* loading = nullptr;
    GameObject* wait = nullptr;
};

TEST_F(SimulatorGameManagerTest, StagedScenesHideTheLoadingLabelShowTheWaitLabelThenLoad) {
    struct Case {
        std::function<void(SimulatorGameManager&)> button;
        const char* scene;
        double hide, show, load; // seconds after the press
    };
    for (const Case& c : std::vector<Case>{
             {[](SimulatorGameManager& m) { m.LevelCraneButton(); }, "CraneLevelSelect", 1.75, 2.10, 2.27},
             {[](SimulatorGameManager& m) { m.LevelExcavatorButton(); }, "ExcavatorLevelSelect", 1.75, 2.10,
              2.27},
             {[](SimulatorGameManager& m) { m.LevelForkliftButton(); }, "ForkliftLevelSelect", 1.75, 2.10,
              2.27},
             {[](SimulatorGameManager& m) { m.LevelDemolitionShearButton(); }, "DemolitionShearLevelSelect",
              1.75, 2.10, 2.27},
             {[](SimulatorGameManager& m) { m.ReplayButton(); }, "Levels", 2.64, 2.99, 3.20},
             {[](SimulatorGameManager& m) { m.ReplayFreeRideSceneButton(); }, "FreeRide", 2.64, 2.99, 3.20},
         }) {
        SCOPED_TRACE(c.scene);
        // The previous row ended with the loading label hidden, the wait label shown and one load
        // recorded. Without this reset the checks below would see that state instead of the effect
        // of this press.
        loading->SetActive(true);
        wait->SetActive(false);
        loads.clear();
        double pressed = Now();
        c.button(*manager);
        // Each moment is bracketed by a frame: for a hide time of 1.75 the label must still be
        // shown at 1.75 - kFrame and be gone at 1.75 + kFrame.
        RunUntil(pressed, c.hide - kFrame);
        EXPECT_TRUE(loading->ActiveSelf());
        RunUntil(pressed, c.hide + kFrame);
        EXPECT_FALSE(loading->ActiveSelf());
        EXPECT_FALSE(wait->ActiveSelf());
        // The gap between show and load is the shortest at 0.17 s (2.10 to 2.27), so one frame
        // past the show time the load must still be outstanding.
        RunUntil(pressed, c.show + kFrame);
        EXPECT_TRUE(wait->ActiveSelf());
        EXPECT_TRUE(loads.empty());
        // Running two frames past the due time lets a load that comes a full frame late, which the
        // tolerance below accepts, be recorded before the count is checked.
        RunUntil(pressed, c.load + 2 * kFrame);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, c.scene);
        EXPECT_NEAR(loads[0].realTime - pressed, c.load, kFrame + 1e-6);
    }
}

TEST_F(SimulatorGameManagerTest, ImmediateButtonsLoadTheirSceneThisFrame) {
    struct Case {
        std::function<void(SimulatorGameManager&)> button;
        const char* scene;
    };
    for (const Case& c : std::vector<Case>{
             {[](SimulatorGameManager& m) { m.HomeButton(); }, "Menu"},
             {[](SimulatorGameManager& m) { m.CraneNextLevelButton(); }, "CraneLevelSelect"},
             {[](SimulatorGameManager& m) { m.ExcavatorNextLevelButton(); }, "ExcavatorLevelSelect"},
             {[](SimulatorGameManager& m) { m.ForkliftNextLevelButton(); }, "ForkliftLevelSelect"},
             {[](SimulatorGameManager& m) { m.DemolitionShearNextLevelButton(); },
              "DemolitionShearLevelSelect"},
         }) {
        loads.clear();
        c.button(*manager);
        // The press itself is followed by a single frame, so a button that went through the staged
        // delays of the test above would have recorded no load here.
        te.Frames(1);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, c.scene);
    }
}

// The finish's next-level button hands the selection the level after the one played; a last level
// or a run with no level of that line hands nothing.
TEST_F(SimulatorGameManagerTest, NextLevelButtonsHandTheFollowingLevelToTheSelection) {
    struct Case {
        std::function<void(SimulatorGameManager&)> button;
        const char* line;
        int32_t played;
        int32_t highlighted; // 0: no hand-over
    };
    for (const Case& c : std::vector<Case>{
             {[](SimulatorGameManager& m) { m.CraneNextLevelButton(); }, "Crane", 3, 4},
             {[](SimulatorGameManager& m) { m.ExcavatorNextLevelButton(); }, "Excavator", 1, 2},
             {[](SimulatorGameManager& m) { m.ForkliftNextLevelButton(); }, "Forklift", 19, 20},
             {[](SimulatorGameManager& m) { m.DemolitionShearNextLevelButton(); }, "DemolitionShear", 7, 8},
             {[](SimulatorGameManager& m) { m.CraneNextLevelButton(); }, "Crane", 20, 0},
             {[](SimulatorGameManager& m) { m.CraneNextLevelButton(); }, "Crane", 0, 0},
         }) {
        const std::string key = std::string(c.line) + "LevelHighlight";
        // The two last Crane rows reuse the key into which the first row had 4 written. Deleting
        // it makes sure that a key found afterwards comes from this press.
        store().Delete(key);
        store().Set(std::string(c.line) + "LevelAc", c.played);
        c.button(*manager);
        // Has is checked as well as Get because Get alone cannot tell an absent key from a stored
        // 0. For Crane, 3 must give 4, while 20 and 0 must leave no key at all.
        EXPECT_EQ(store().Has(key), c.highlighted != 0) << c.line << " " << c.played;
        EXPECT_EQ(store().Get(key), c.highlighted) << c.line << " " << c.played;
    }
}

TEST_F(SimulatorGameManagerTest, QualityButtonsSelectThreeTwoAndZeroAndRememberTheChoice) {
    // The order makes each press change the level: 2, then 0, then 3. The fallback of -1 is none
    // of the levels, so a key that was never written cannot pass.
    manager->Medium();
    EXPECT_EQ(engine().QualityLevel(), 2);
    EXPECT_EQ(store().Get("quality_level", -1), 2);
    manager->Low();
    EXPECT_EQ(engine().QualityLevel(), 0);
    EXPECT_EQ(store().Get("quality_level", -1), 0);
    manager->Hight();
    EXPECT_EQ(engine().QualityLevel(), 3);
    EXPECT_EQ(store().Get("quality_level", -1), 3);
}

TEST_F(SimulatorGameManagerTest, PagesComeFromTheSettings) {
    // The addresses are filled in after the manager was created, so the buttons have to read the
    // settings at the time of the press.
    settings.storeUrl = "https://store.example/kivrana";
    settings.privacyUrl = "https://example.org/privacy";
    manager->RateButton();
    manager->PrivacyPolicyButton();
    EXPECT_EQ(urls.Opened(), (std::vector<std::string>{settings.storeUrl, settings.privacyUrl}));
}

TEST_F(SimulatorGameManagerTest, ShareWaitsForTheEndOfTheFrameAndSendsThePlainTextIntent) {
    settings.storeUrl = "https://store.example/kivrana";
    manager->ShareButton();
    EXPECT_TRUE(share.Shared().empty());
    te.Frames(1);
    ASSERT_EQ(share.Shared().size(), 1u);
    const ShareIntent& intent = share.Shared()[0];
    EXPECT_EQ(intent.action, "android.intent.action.SEND");
    EXPECT_EQ(intent.type, "text/plain");
    EXPECT_EQ(intent.subject,
              "Hey I am playing this awesome new game called Kivrana  : Tramor Loader Games, do "
              "give it try and enjoy. \n");
    EXPECT_EQ(intent.title, "TITLE");
    EXPECT_EQ(intent.text, "https://store.example/kivrana");
    EXPECT_EQ(intent.chooserTitle, "Kivrana");
    // With body left as created, the text was the store address; once body is set, it takes that
    // place.
    manager->body = "my text";
    manager->ShareButton();
    te.Frames(1);
    EXPECT_EQ(share.Shared().back().text, "my text");
}

TEST_F(SimulatorGameManagerTest, CounterResetDeletesTheDeliveryCountAndExitQuits) {
    // The count is stored first, so its absence afterwards is the work of sayacsil.
    store().Set("sayi", 3);
    manager->sayacsil();
    EXPECT_FALSE(store().Has("sayi"));
    manager->ExitButton();
    EXPECT_TRUE(engine().QuitRequested());
}

} // namespace
} // namespace kivrana::test
