/*
 * Checks that a label shows the coin balance kept in the store, first with a display wired by hand
 * and then in the selection scenes as they are loaded. Each test steps frames before it reads the
 * text.
 */
#include "progression/CoinDisplay.h"
#include "app/Modules.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"
#include "shell/CoinsSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

TEST(CoinDisplay, ShowsTheBalanceFromTheFirstFrameAndFollowsIt) {
    test::TestEngine t;
    // Stored before the display exists, so the first frame must already show 650. The purchase of
    // 100 then has to appear one frame later as 750.
    t.store().Set("Coins", 650);
    auto* label = t.Create("CoinMiktari")->AddComponent<Text>();
    auto* display = t.Create("CoinDisplay")->AddComponent<CoinDisplay>();
    display->label = label;
    t.Frames(1);
    EXPECT_EQ(label->text, "650");
    t.Create("Manager")->AddComponent<CoinsSystem>()->BuyCoins(100);
    t.Frames(1);
    EXPECT_EQ(label->text, "750");
}

// Nothing stores a balance here, and the label must still show a number.
TEST(CoinDisplay, AnAbsentBalanceReadsZero) {
    test::TestEngine t;
    auto* label = t.Create("CoinMiktari")->AddComponent<Text>();
    t.Create("CoinDisplay")->AddComponent<CoinDisplay>()->label = label;
    t.Frames(1);
    EXPECT_EQ(label->text, "0");
}

// After a level the game goes back to the line's selection screen: its coin label shows the reward.
TEST(CoinDisplay, TheSelectionScreensShowTheBalance) {
    for (const char* scene :
         {"CraneLevelSelect", "ExcavatorLevelSelect", "ForkliftLevelSelect", "DemolitionShearLevelSelect"}) {
        // A new engine for each scene keeps objects of the previous one out of the search by name.
        test::TestEngine t;
        AddGameModules(t.engine(), true, AdsSettings{});
        t.store().Set("Coins", 1234);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow(scene, &error)) << error;
        t.Frames(2);
        GameObject* label = GameObject::Find("CoinMiktari");
        ASSERT_NE(label, nullptr) << scene;
        EXPECT_EQ(label->GetComponent<Text>()->text, "1234") << scene;
    }
}

} // namespace
} // namespace kivrana
