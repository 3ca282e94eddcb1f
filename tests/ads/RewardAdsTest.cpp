/*
 * Tests RewardAds against TestAdsSdk and the test store. Some cases follow the requests: which
 * options they carry, when one is renewed and how long a show waits for a load. Others raise the
 * reward event by hand and read the store, where a pending skip flag turns the reward into opened
 * levels and its absence pays coins through the coin service. The component has to start with its
 * unit set before those events reach it, which is what Make arranges.
 */
#include "ads/RewardAds.h"

#include "platform/services/ads/TestAdsSdk.h"
#include "progression/MetaTestSupport.h"
#include "shell/CoinsSystem.h"
#include "shell/TolvanManager.h"

namespace kivrana::test {
namespace {

// Builds the store key that holds 1 for an open level: "Forklift" and 4 give
// "ForkliftLevel4durumu".
std::string Flag(const std::string& line, int level) {
    return line + "Level" + std::to_string(level) + "durumu";
}

class RewardAdsTest : public MetaTest {
protected:
    RewardAds* Make(const std::string& unit = "odul") {
        RewardAds* r = Object("Reward")->AddComponent<RewardAds>();
        r->rewardedVideoID = unit;
        r->CoinMiktari = coinLabel = Label("CoinMiktari");
        // The start in this frame sends the first request, so a test begins with one load already
        // recorded.
        te.Frames(1);
        return r;
    }
    // The app-wide coin service the coin reward pays through.
    CoinsSystem* Coins() {
        GameObject* manager = Object("TolvanManager");
        CoinsSystem* coins = manager->AddComponent<CoinsSystem>();
        // Set by hand, since the coin reward reaches the coin service through this static
        // instance.
        TolvanManager::instance = manager->AddComponent<TolvanManager>();
        TolvanManager::instance->coinsSystem = coins;
        return coins;
    }
    // The static instance outlives the fixture; clearing it keeps a later test from paying through
    // this test's manager.
    ~RewardAdsTest() override { TolvanManager::instance = nullptr; }

    TestAdsSdk ads;
    Text* coinLabel = nullptr;
};

TEST_F(RewardAdsTest, NoUnitMeansNoRequestEvenInTestMode) {
    RewardAds* r = Object("R")->AddComponent<RewardAds>();
    r->testMod = true;
    te.Frames(1);
    // Asks directly as well, so both the start and an explicit request are shown to send nothing
    // without a unit.
    r->RewardedReklamAl();
    EXPECT_TRUE(ads.rewarded.loads.empty());
    EXPECT_EQ(r->rewardedVideoIstekTimeoutZamani, 0.0f);
}

TEST_F(RewardAdsTest, RequestsCarryTestDevicesChildTagAndExtraAsConfigured) {
    // One round per row: the settings given to the component, then the devices and unit its
    // request must carry. In test mode the unit becomes "test-unit-rewarded" although "real-unit"
    // is configured.
    struct Case {
        bool testMode, child;
        std::vector<std::string> devices;
        std::string unit;
    };
    for (const Case& c : std::vector<Case>{{false, false, {}, "real-unit"},
                                           {true, true, {"SIMULATOR", "device-7"}, "test-unit-rewarded"},
                                           {false, true, {}, "real-unit"}}) {
        RewardAds* r = Object("R")->AddComponent<RewardAds>();
        r->rewardedVideoID = "real-unit";
        r->testMod = c.testMode;
        r->testDeviceID = "device-7";
        r->cocuklaraYonelikReklamGoster = c.child;
        // Drops the loads of earlier rounds, so entry 0 belongs to the component made in this one.
        ads.rewarded.loads.clear();
        te.Frames(1);
        ASSERT_EQ(ads.rewarded.loads.size(), 1u);
        const TestAdsSdk::Load& load = ads.rewarded.loads[0];
        EXPECT_EQ(load.unitId, c.unit);
        EXPECT_EQ(load.request.testDevices, c.devices);
        EXPECT_EQ(load.request.childDirected, c.child);
        using Extras = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(load.request.extras, (c.child ? Extras{{"is_designed_for_families", "true"}} : Extras{}));
        // The field holds a point in time, not a length: 5 s after the moment of the request.
        EXPECT_NEAR(r->rewardedVideoIstekTimeoutZamani, Now() + 5, 1e-3);
    }
}

TEST_F(RewardAdsTest, RepeatedLoadsSubscribeOnceAndEveryCloseRequestsAgain) {
    RewardAds* r = Make();
    r->RewardedReklamYukle();
    r->RewardedReklamYukle();
    // Three loads in all, counting the one at the start, leave a single handler on each event. A
    // second handler would pay a reward twice and request twice on a close.
    EXPECT_EQ(ads.rewarded.closed.HandlerCount(), 1u);
    EXPECT_EQ(ads.rewarded.rewarded.HandlerCount(), 1u);
    size_t before = ads.rewarded.loads.size();
    ads.rewarded.Close();
    EXPECT_EQ(ads.rewarded.loads.size(), before + 1);
}

TEST_F(RewardAdsTest, ShowWaitsForALoadWithoutASecondRequestAndGivesUpAfter12s) {
    RewardAds* r = Make();
    ASSERT_EQ(ads.rewarded.loads.size(), 1u);
    double asked = Now();
    r->RewardReklamGoster();
    EXPECT_EQ(ads.rewarded.loads.size(), 1u); // the request is younger than 5 s
    // The checks at 11.9 s and 12.1 s bracket the 12 s limit: the wait is still running at the
    // first and gone at the second.
    RunUntil(asked, 11.9);
    EXPECT_EQ(engine().RunningSequenceCount(), 1u);
    RunUntil(asked, 12.1);
    EXPECT_EQ(engine().RunningSequenceCount(), 0u);
    // A load that arrives after the wait has ended must not bring up a video the player no longer
    // expects.
    ads.rewarded.FinishLoad(true);
    te.Frames(2);
    EXPECT_EQ(ads.rewarded.shows, 0);
}

TEST_F(RewardAdsTest, AVideoLoadedDuringTheWaitIsShownThatFrame) {
    RewardAds* r = Make();
    r->RewardReklamGoster();
    te.RunFor(1);
    ads.rewarded.FinishLoad(true);
    te.Frames(1);
    EXPECT_EQ(ads.rewarded.shows, 1);
}

TEST_F(RewardAdsTest, AStaleRequestIsRenewedAndASecondShowReplacesTheWait) {
    RewardAds* r = Make();
    // At 6 s the first request is older than its 5 s limit, so the show sends a second one.
    te.RunFor(6);
    r->RewardReklamGoster();
    EXPECT_EQ(ads.rewarded.loads.size(), 2u);
    te.RunFor(1);
    // The second request is only 1 s old here, so no third is sent, and the count of one sequence
    // shows that the new wait took the old one's place.
    r->RewardReklamGoster();
    EXPECT_EQ(ads.rewarded.loads.size(), 2u);
    EXPECT_EQ(engine().RunningSequenceCount(), 1u);
    te.RunFor(11.5); // 12.5 s after the first show, 11.5 s after the second
    // A wait still counting from the first show would have ended at 12 s.
    EXPECT_EQ(engine().RunningSequenceCount(), 1u);
}

// Each level that follows an open one and isn't open itself gets opened. With 1, 2, 3 and 5 open,
// 3 leads to 4 and 5 leads to 6, and the level key takes 4, the lower of the two. With all twenty
// open nothing is left to open, and the key keeps its old value.
TEST_F(RewardAdsTest, SkipOpensTheLevelsAfterEveryOpenLevelWithoutANextOne) {
    struct Case {
        std::vector<int> open;
        std::vector<int> opened;
        int levelKey; // -1: untouched
    };
    for (const Case& c : std::vector<Case>{
             {{1, 2, 3, 4}, {5}, 5},
             {{1, 2, 3, 5}, {4, 6}, 4},
             {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {}, -1}}) {
        // The store is shared by the rounds, so levels opened in the last one are closed first.
        for (int n = 1; n <= 20; ++n) {
            store().Delete(Flag("Forklift", n));
        }
        for (int n : c.open) {
            store().Set(Flag("Forklift", n), 1);
        }
        // Starting values that differ from what a skip writes here, so a wrongly touched key shows
        // up.
        store().Set("ForkliftLevelAc", 17);
        store().Set("CraneLevelAc", 3);
        // The pending skip is what makes the reward open levels; the 40 coins set next must stay
        // unchanged.
        store().Set("ForkliftSkipNextLevel", 1);
        store().Set("Coins", 40);
        loads.clear();
        RewardAds* r = Make();
        r->RewardReklamGoster();
        ads.rewarded.Reward();
        te.Frames(1);
        for (int n : c.opened) {
            EXPECT_EQ(store().Get(Flag("Forklift", n)), 1) << n;
        }
        EXPECT_EQ(store().Get("ForkliftLevelAc"), c.levelKey < 0 ? 17 : c.levelKey);
        EXPECT_EQ(store().Get("CraneLevelAc"), 3);
        EXPECT_EQ(store().Get("ForkliftSkipNextLevel"), 0);
        EXPECT_EQ(store().Get("Coins"), 40);
        // The coin label is filled in only when a level was opened, while the scene load and the
        // clearing of the skip flag happen in every round.
        EXPECT_EQ(coinLabel->text, c.opened.empty() ? "" : "40");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, "Levels");
        EXPECT_FALSE(store().HasPendingChanges());
        // Removed before the next round, or two components would hear the same reward.
        engine().Destroy(r->GetGameObject());
        te.Frames(1);
    }
}

TEST_F(RewardAdsTest, OnlyTheFirstPendingSkipInLineOrderIsGranted) {
    // Set before the DemolitionShear flag, yet that one is granted, so the order of writing
    // doesn't decide. The Excavator skip stays pending.
    store().Set("ExcavatorSkipNextLevel", 1);
    store().Set("DemolitionShearSkipNextLevel", 1);
    store().Set("DemolitionShearLevel1durumu", 1);
    Make();
    ads.rewarded.Reward();
    EXPECT_EQ(store().Get("DemolitionShearSkipNextLevel"), 0);
    EXPECT_EQ(store().Get("DemolitionShearLevel2durumu"), 1);
    EXPECT_EQ(store().Get("ExcavatorSkipNextLevel"), 1);
}

TEST_F(RewardAdsTest, CoinRewardPaysThroughTheCoinServiceAndTellsItsListeners) {
    CoinsSystem* coins = Coins();
    std::vector<int32_t> told;
    coins->Subscribe([&](int32_t balance) { told.push_back(balance); });
    store().Set("Coins", 25);
    Make();
    ads.rewarded.Reward();
    // With no skip pending the reward is 100 coins, 25 + 100 = 125, and the listener hears the new
    // balance once.
    EXPECT_EQ(store().Get("Coins"), 125);
    EXPECT_EQ(told, std::vector<int32_t>{125});
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(store().HasPendingChanges());
}

TEST_F(RewardAdsTest, CallerCallbackRunsOnceBeforeTheReward) {
    Coins();
    store().Set("Coins", 0);
    RewardAds* r = Make();
    ads.rewarded.FinishLoad(true);
    int calls = 0;
    int32_t coinsSeen = -1;
    r->RewardedReklamGoster([&](const AdReward&) {
        ++calls;
        coinsSeen = store().Get("Coins");
    });
    // The callback runs for the first reward only and still sees 0 coins, so it comes before the
    // payment. Both rewards pay 100 each, which gives 200.
    ads.rewarded.Reward();
    ads.rewarded.Reward();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coinsSeen, 0);
    EXPECT_EQ(store().Get("Coins"), 200);
}

TEST_F(RewardAdsTest, ADestroyedComponentHearsNoMoreEvents) {
    Coins();
    store().Set("Coins", 0);
    RewardAds* r = Make();
    engine().Destroy(r->GetGameObject());
    te.Frames(1);
    ads.rewarded.Reward();
    ads.rewarded.Close();
    EXPECT_EQ(store().Get("Coins"), 0);
    // The one load is the request made at the start; the close added none.
    EXPECT_EQ(ads.rewarded.loads.size(), 1u);
}

} // namespace
} // namespace kivrana::test
