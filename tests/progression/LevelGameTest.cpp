/*
 * Checks which objects the level scene's component shows for the values found in the store. A test
 * writes its keys first, then calls Build, whose single frame lets the component act on them, and
 * last compares the shown objects with the expected ones. Engine and store live as long as one
 * test, so the cases of a loop share them and a key keeps its value until it is written again.
 */
#include "progression/LevelGame.h"

#include "progression/MetaTestSupport.h"

namespace kivrana::test {
namespace {

class LevelGameTest : public MetaTest {
protected:
    // Every group, panel and button starts hidden, as the scene holds them.
    LevelGame* Build() {
        LevelGame* g = Object("LevelGame")->AddComponent<LevelGame>();
        // Three different rewards, so that one stored under another line's key would show as a
        // wrong number.
        g->CraneLevelForReward = 150;
        g->ExcavatorLevelForReward = 200;
        g->ForkliftLevelForReward = 250;
        // DownPanel and LevelsPanel start shown, so a DownPanel found hidden after Build was
        // hidden by the component.
        g->DownPanel = Object("DownPanel");
        g->LevelsPanel = Object("LevelsPanel");
        g->FreeRideLevel = Object("FreeRideLevel", false);
        g->FreeRideLevelsPanel = Object("FreeRideLevelsPanel", false);
        for (const char* line : {"Crane", "Excavator", "Forklift"}) {
            LevelGame::Levels& levels = Levels(g, line);
            LevelGame::Levels& panels = Panels(g, line);
            for (int n = 1; n <= 20; ++n) {
                levels[size_t(n)] = Object(std::string(line) + "Level" + std::to_string(n), false);
                panels[size_t(n)] = Object(std::string(line) + "DownPanel" + std::to_string(n), false);
            }
            NextButton(g, line) = Object(std::string(line) + "NextLevelButton", false);
        }
        // The fields are filled after AddComponent and take effect in this frame, so nothing above
        // may move below it.
        te.Frames(1);
        return g;
    }
    // Returns a reference, so that Build fills the component's own slots, indexed by level number
    // from 1. A name other than Crane or Excavator gives Forklift.
    static LevelGame::Levels& Levels(LevelGame* g, const std::string& line) {
        return line == "Crane" ? g->CraneLevel : line == "Excavator" ? g->ExcavatorLevel : g->ForkliftLevel;
    }
    static LevelGame::Levels& Panels(LevelGame* g, const std::string& line) {
        return line == "Crane"       ? g->CraneDownPanel
               : line == "Excavator" ? g->ExcavatorDownPanel
                                     : g->ForkliftDownPanel;
    }
    static Ref<GameObject>& NextButton(LevelGame* g, const std::string& line) {
        return line == "Crane"       ? g->CraneNextLevelButton
               : line == "Excavator" ? g->ExcavatorNextLevelButton
                                     : g->ForkliftNextLevelButton;
    }
    // Names of the shown groups, panels and next-level buttons.
    static std::vector<std::string> ShownLevelObjects(LevelGame* g) {
        // Goes through g and not by name, since earlier cases leave objects of the same names in
        // the engine. Expected lists must keep this order: by line, then by level with the group
        // before its panel, and the line's button last.
        std::vector<std::string> shown;
        for (const char* line : {"Crane", "Excavator", "Forklift"}) {
            for (int n = 1; n <= 20; ++n) {
                for (const Ref<GameObject>& o : {Levels(g, line)[size_t(n)], Panels(g, line)[size_t(n)]}) {
                    if (o->ActiveSelf()) {
                        shown.push_back(o->Name());
                    }
                }
            }
            if (NextButton(g, line)->ActiveSelf()) {
                shown.push_back(NextButton(g, line)->Name());
            }
        }
        return shown;
    }
};

TEST_F(LevelGameTest, ShowsExactlyTheSelectedLevelsOfEachLine) {
    using Names = std::vector<std::string>;
    struct Case {
        int crane, excavator, forklift, demolition;
        Names shown;
    };
    // Two lines can be selected at once, as Crane 3 with Excavator 20. The values 21 and -1 lie
    // outside 1 to 20 and show nothing, nor does a DemolitionShear level.
    for (const Case& c : std::vector<Case>{
             {7, 0, 0, 0, {"CraneLevel7", "CraneDownPanel7", "CraneNextLevelButton"}},
             {0, 0, 15, 0, {"ForkliftLevel15", "ForkliftDownPanel15", "ForkliftNextLevelButton"}},
             {3,
              20,
              0,
              0,
              {"CraneLevel3", "CraneDownPanel3", "CraneNextLevelButton", "ExcavatorLevel20",
               "ExcavatorDownPanel20", "ExcavatorNextLevelButton"}},
             {21, -1, 0, 0, {}},
             {0, 0, 0, 4, {}},
         }) {
        // Writing the zeros too wipes the selection of the previous case.
        store().Set("CraneLevelAc", c.crane);
        store().Set("ExcavatorLevelAc", c.excavator);
        store().Set("ForkliftLevelAc", c.forklift);
        store().Set("DemolitionShearLevelAc", c.demolition);
        LevelGame* g = Build();
        EXPECT_EQ(ShownLevelObjects(g), c.shown) << c.crane << "/" << c.excavator << "/" << c.forklift;
        EXPECT_TRUE(g->LevelsPanel->ActiveSelf());
        EXPECT_FALSE(g->FreeRideLevel->ActiveSelf());
        EXPECT_FALSE(g->DownPanel->ActiveSelf());
        // Rewards are stored for lines without a selected level as well: the first case selects
        // just Crane 7, yet 200 and 250 are expected.
        EXPECT_EQ(store().Get("CraneLevelForReward"), 150);
        EXPECT_EQ(store().Get("ExcavatorLevelForReward"), 200);
        EXPECT_EQ(store().Get("ForkliftLevelForReward"), 250);
        EXPECT_FALSE(store().Has("DemolitionShearLevelForReward"));
    }
}

TEST_F(LevelGameTest, FreeRideHidesTheLevelsPanelAndShowsItsGroupOnlyAt100) {
    // 99 and 1 are not zero, yet neither counts as a free ride.
    for (int value : {100, 99, 1}) {
        store().Set("FreeRideLevelAc", value);
        store().Set("CraneLevelAc", 0);
        LevelGame* g = Build();
        bool freeRide = value == 100;
        EXPECT_EQ(g->LevelsPanel->ActiveSelf(), !freeRide);
        EXPECT_EQ(g->FreeRideLevel->ActiveSelf(), freeRide);
        EXPECT_EQ(g->FreeRideLevelsPanel->ActiveSelf(), freeRide);
        EXPECT_TRUE(ShownLevelObjects(g).empty());
    }
}

TEST_F(LevelGameTest, TouchNextButtonShowsTheSharedPanel) {
    LevelGame* g = Build();
    g->TouchNextButton();
    EXPECT_TRUE(g->DownPanel->ActiveSelf());
}

} // namespace
} // namespace kivrana::test
