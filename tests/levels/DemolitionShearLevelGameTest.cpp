/*
 * Checks which level objects a DemolitionShearLevelGame leaves active for a stored level key, and
 * what it writes back to the store. Each case sets the store first, then creates the component,
 * fills its public fields and runs one frame, so the component finds both in place when it starts.
 * The results are read from active flags and stored values.
 */
#include "progression/DemolitionShearLevelGame.h"

#include "progression/MetaTestSupport.h"

#include <string>
#include <vector>

namespace kivrana::test {
namespace {

class DemolitionShearLevelGameTest : public MetaTest {
protected:
    DemolitionShearLevelGame* Build() {
        g = Object("DemolitionShearLevelGame")->AddComponent<DemolitionShearLevelGame>();
        // Levels count from 1, so slot 0 of both arrays stays unset.
        for (int n = 1; n <= 20; ++n) {
            g->DemolitionShearLevel[size_t(n)] = Object("Site" + std::to_string(n), false);
            g->DemolitionShearDownPanel[size_t(n)] = Object("Panel" + std::to_string(n), false);
        }
        g->DemolitionShearNextLevelButton = Object("Next", false);
        te.Frames(1);
        return g;
    }
    // Lists active objects by level, site before panel, with the button last; expected lists must
    // keep that order, as in Site20, Panel20, Next.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int n = 1; n <= 20; ++n) {
            for (const Ref<GameObject>& o :
                 {g->DemolitionShearLevel[size_t(n)], g->DemolitionShearDownPanel[size_t(n)]}) {
                if (o->ActiveSelf()) {
                    shown.push_back(o->Name());
                }
            }
        }
        if (g->DemolitionShearNextLevelButton->ActiveSelf()) {
            shown.push_back("Next");
        }
        return shown;
    }
    DemolitionShearLevelGame* g = nullptr;
};

TEST_F(DemolitionShearLevelGameTest, ShowsOnlyTheSelectedLevelWithItsPanelAndNextButton) {
    struct Case {
        int key;
        std::vector<std::string> shown;
    };
    for (const Case& c : std::vector<Case>{{1, {"Site1", "Panel1", "Next"}},
                                           {20, {"Site20", "Panel20", "Next"}},
                                           {0, {}},
                                           {21, {}},
                                           {-3, {}}}) {
        store().Set("DemolitionShearLevelAc", c.key);
        // Each case adds a fresh set of objects and points g at it, so Shown never reads an
        // earlier case's set.
        Build();
        EXPECT_EQ(Shown(), c.shown) << c.key;
    }
}

// The line's reward is written at every start of "Levels", like LevelGame's, whichever level runs.
TEST_F(DemolitionShearLevelGameTest, StoresItsRewardAndLeavesTheOtherLinesAlone) {
    for (int key : {4, 0}) {
        SCOPED_TRACE(key);
        store().Set("DemolitionShearLevelAc", key);
        // A stale value that differs from 150 proves the reward is overwritten, even for key 0,
        // which selects no level.
        store().Set("DemolitionShearLevelForReward", 999);
        store().Set("CraneLevelAc", 4);
        g = Object("DemolitionShearLevelGame")->AddComponent<DemolitionShearLevelGame>();
        g->DemolitionShearLevelForReward = 150;
        te.Frames(1);
        EXPECT_EQ(store().Get("DemolitionShearLevelForReward"), 150);
        EXPECT_FALSE(store().Has("CraneLevelForReward"));
        EXPECT_EQ(store().Get("CraneLevelAc"), 4);
    }
}

} // namespace
} // namespace kivrana::test
