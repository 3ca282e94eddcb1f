/*
 * Drives the level selection screens of four machine lines through their start step, a level
 * start, a skip and the way back to the menu. Build makes a screen from what the store holds and
 * runs one frame; a test then calls a button method and moves the clock to points around the
 * moments when steps are due. Scene loads are recorded instead of run, so the screen's objects can
 * still be inspected afterwards and a loop can build the next screen in the same engine.
 */
#include "progression/LevelSelectionSystem.h"

#include "platform/services/ads/TestAdsSdk.h"
#include "progression/MetaTestSupport.h"

#include <functional>

namespace kivrana::test {
namespace {

struct LineCase {
    const char* line;
    std::function<LevelSelectionSystem*(GameObject*)> add;
    std::vector<std::string> cleared; // in the order the level start clears them
};

// Tests pick a line by its place here: 0 is Crane, 2 Excavator, 3 Forklift. A line's own LevelAc
// key is not in its cleared list, since that key receives the chosen level.
std::vector<LineCase> Lines() {
    return {
        {"Crane",
         [](GameObject* o) -> LevelSelectionSystem* { return o->AddComponent<CraneLevelSystem>(); },
         {"DemolitionShearLevelAc", "ExcavatorLevelAc", "ForkliftLevelAc", "FreeRideLevelAc"}},
        {"DemolitionShear",
         [](GameObject* o) -> LevelSelectionSystem* { return o->AddComponent<DemolitionShearLevelSystem>(); },
         {"CraneLevelAc", "ExcavatorLevelAc", "ForkliftLevelAc", "FreeRideLevelAc"}},
        {"Excavator",
         [](GameObject* o) -> LevelSelectionSystem* { return o->AddComponent<ExcavatorLevelSystem>(); },
         {"CraneLevelAc", "DemolitionShearLevelAc", "ForkliftLevelAc", "FreeRideLevelAc"}},
        {"Forklift",
         [](GameObject* o) -> LevelSelectionSystem* { return o->AddComponent<ForkliftLevelSystem>(); },
         {"CraneLevelAc", "DemolitionShearLevelAc", "ExcavatorLevelAc", "FreeRideLevelAc"}},
    };
}

std::string Flag(const std::string& line, int level) {
    return line + "Level" + std::to_string(level) + "durumu";
}

class LevelSelectionTest : public MetaTest {
protected:
    // The selection screen of a line; keys set before calling are what its start step sees.
    LevelSelectionSystem* Build(const LineCase& line) {
        // The fixture's pointers follow the latest screen, so a test that builds several must
        // check one before building the next.
        LevelSelectionSystem* s = line.add(Object("Selection"));
        s->Back = back = Object("Back");
        s->LoadingText = loading = Object("LoadingText", false);
        s->WaitText = wait = Object("WaitText", false);
        s->ScrollArea = scroll = Object("ScrollArea");
        s->SkipNextLevel = skip = Object("SkipNextLevelButton");
        for (int n = 2; n <= 20; ++n) {
            s->LockIcon[size_t(n)] = Object("LockIcon" + std::to_string(n));
        }
        GameObject* adObject = Object("Ads");
        interstitial = adObject->AddComponent<InterstitialAds>();
        interstitial->GecisID = "gecis";
        rewarded = adObject->AddComponent<RewardAds>();
        rewarded->rewardedVideoID = "odul";
        s->Reklam1 = interstitial;
        s->Reklam2 = rewarded;
        te.Frames(1);
        return s;
    }
    bool Shown(GameObject* o) const { return o->ActiveSelf(); }
    bool LockShown(LevelSelectionSystem* s, int n) const { return s->LockIcon[size_t(n)]->ActiveSelf(); }

    TestAdsSdk ads;
    GameObject *back = nullptr, *loading = nullptr, *wait = nullptr, *scroll = nullptr, *skip = nullptr;
    InterstitialAds* interstitial = nullptr;
    RewardAds* rewarded = nullptr;
};

TEST_F(LevelSelectionTest, FreshLineOpensLevelOneLocksTheRestAndHidesTheSkipButton) {
    for (const LineCase& line : Lines()) {
        SCOPED_TRACE(line.line);
        // With the key gone, the 1 read after Build must come from the start step.
        MetaTest::te.store().Delete(Flag(line.line, 1));
        LevelSelectionSystem* s = Build(line);
        EXPECT_EQ(store().Get(Flag(line.line, 1)), 1);
        for (int n = 2; n <= 20; ++n) {
            EXPECT_TRUE(LockShown(s, n)) << n;
        }
        EXPECT_FALSE(Shown(skip));
    }
}

TEST_F(LevelSelectionTest, OpenLevelsLoseTheirLockAndTheSkipButtonNeedsLevelFourExactlyOne) {
    struct Case {
        std::vector<int> open;
        int level4;
        bool skipShown;
    };
    // In the last case level 4 holds 2: its lock is gone, as with 1, but the skip button stays
    // hidden.
    for (const Case& c : std::vector<Case>{{{2, 3}, 0, false}, {{2, 3}, 1, true}, {{2, 3, 9}, 2, false}}) {
        store().Set("CraneLevel4durumu", c.level4);
        for (int n : c.open) {
            store().Set(Flag("Crane", n), 1);
        }
        LevelSelectionSystem* s = Build(Lines()[0]);
        EXPECT_EQ(Shown(skip), c.skipShown) << c.level4;
        for (int n : c.open) {
            EXPECT_FALSE(LockShown(s, n)) << n;
        }
        EXPECT_EQ(LockShown(s, 4), c.level4 == 0);
        EXPECT_TRUE(LockShown(s, 20));
    }
}

TEST_F(LevelSelectionTest, LockedLevelButtonWritesNothingAndStartsNothing) {
    LevelSelectionSystem* s = Build(Lines()[2]);
    s->LevelButton(7);
    // Three seconds outlast the 2.70 after which a level start loads its scene, so a start by
    // mistake would be recorded.
    te.RunFor(3);
    EXPECT_FALSE(store().Has("ExcavatorLevelAc"));
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(Shown(back));
    EXPECT_EQ(LogCount("Gecis Reklam Kodları Çalıştı"), 0);
}

TEST_F(LevelSelectionTest, LevelStartClearsTheOtherLinesAsksAnInterstitialAndLoadsLevelsAfter270) {
    for (const LineCase& line : Lines()) {
        SCOPED_TRACE(line.line);
        for (const std::string& key : line.cleared) {
            // A missing key reads as 0 too, so a nonzero value must stand here first to prove the
            // clearing.
            store().Set(key, key == "FreeRideLevelAc" ? 100 : 5);
        }
        store().Set(Flag(line.line, 3), 1);
        // These records outlive a pass; left uncleared, the checks for exactly one load and one
        // log line would fail from the second line on.
        loads.clear();
        logLines.clear();
        LevelSelectionSystem* s = Build(line);
        double pressed = Now();
        s->LevelButton(3);
        EXPECT_EQ(store().Get(std::string(line.line) + "LevelAc"), 3);
        for (const std::string& key : line.cleared) {
            EXPECT_EQ(store().Get(key), 0) << key;
        }
        EXPECT_FALSE(Shown(back));
        EXPECT_FALSE(Shown(skip));
        EXPECT_FALSE(Shown(scroll));
        EXPECT_TRUE(Shown(loading));
        EXPECT_EQ(LogCount("Gecis Reklam Kodları Çalıştı"), 1);

        // The clock moves in frames, so a step gets one frame of about 0.017 on either side: the
        // loading text still shows at about 2.123 and is gone by about 2.157.
        RunUntil(pressed, 2.14 - kFrame);
        EXPECT_TRUE(Shown(loading));
        RunUntil(pressed, 2.14 + kFrame);
        EXPECT_FALSE(Shown(loading));
        EXPECT_FALSE(Shown(wait));
        RunUntil(pressed, 2.49 + kFrame);
        EXPECT_TRUE(Shown(wait));
        EXPECT_TRUE(loads.empty());
        // A load is recorded at the end of a frame, so two frames of room are left to catch it,
        // while its recorded time must lie within about one frame of 2.70.
        RunUntil(pressed, 2.70 + 2 * kFrame);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, "Levels");
        EXPECT_NEAR(loads[0].realTime - pressed, 2.70, kFrame + 1e-6);
    }
}

TEST_F(LevelSelectionTest, LevelOneNeedsNoFlagAndBackLoadsTheMenu) {
    LevelSelectionSystem* s = Build(Lines()[3]);
    // Deleted after Build, because the start step writes this key itself.
    store().Delete("ForkliftLevel1durumu");
    s->LevelButton(1);
    EXPECT_EQ(store().Get("ForkliftLevelAc"), 1);
    s->BackButton();
    // One frame is far short of the 2.70 that the level start waits, so the first load recorded is
    // the one BackButton asked for.
    te.Frames(1);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0].scene, "Menu");
}

TEST_F(LevelSelectionTest, SkipAsksForAVideoAfter334AndRestoresTheScreenAfter859) {
    // Level 4 at exactly 1 makes the start step leave the skip button shown, as the end of this
    // test expects it.
    for (int n = 1; n <= 4; ++n) {
        store().Set(Flag("Crane", n), 1);
    }
    LevelSelectionSystem* s = Build(Lines()[0]);
    double pressed = Now();
    s->SkipNextLevelButton();
    EXPECT_EQ(store().Get("CraneSkipNextLevel"), 1);
    EXPECT_TRUE(Shown(loading));
    EXPECT_FALSE(Shown(back));
    RunUntil(pressed, 2.64 + kFrame);
    EXPECT_FALSE(Shown(loading));
    RunUntil(pressed, 2.99 + kFrame);
    EXPECT_TRUE(Shown(wait));
    // The video is loaded well before 3.34, so a show count still at 0 just before then is a
    // matter of timing alone.
    ads.rewarded.FinishLoad(true);
    RunUntil(pressed, 3.34 - kFrame);
    EXPECT_EQ(ads.rewarded.shows, 0);
    RunUntil(pressed, 3.34 + kFrame);
    EXPECT_EQ(ads.rewarded.shows, 1);
    RunUntil(pressed, 8.59 - kFrame);
    EXPECT_FALSE(Shown(back));
    RunUntil(pressed, 8.59 + kFrame);
    EXPECT_FALSE(Shown(wait));
    EXPECT_TRUE(Shown(back));
    EXPECT_TRUE(Shown(skip));
    EXPECT_TRUE(Shown(scroll));
    // The skip request stays in the store after the screen is back, 5.25 seconds after the video
    // was asked for (8.59 - 3.34), and no scene is loaded.
    EXPECT_EQ(store().Get("CraneSkipNextLevel"), 1);
    EXPECT_TRUE(loads.empty());
}

} // namespace
} // namespace kivrana::test
