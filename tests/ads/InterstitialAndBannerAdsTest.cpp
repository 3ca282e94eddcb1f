/*
 * Tests InterstitialAds and BannerAds against TestAdsSdk, which records the ads created with their
 * loads and shows. A test lets one frame pass so that the component starts and makes its request,
 * then finishes loads or closes ads by hand and steps time to see the response. The interstitial
 * cases follow the delay before a show, the polling for a load and the new request after a close.
 */
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"

#include "platform/services/ads/TestAdsSdk.h"
#include "progression/MetaTestSupport.h"

namespace kivrana::test {
namespace {

// LogCount looks for this text to tell whether a ReklamAc call was acted on, so it has to match
// the logged line.
constexpr const char* kLogLine = "Gecis Reklam Kodları Çalıştı";

class InterstitialAdsTest : public MetaTest {
protected:
    InterstitialAds* Make() {
        InterstitialAds* a = Object("Gecis")->AddComponent<InterstitialAds>();
        a->GecisID = "gecis-unit";
        // The unit is set before this frame because the component makes its request during it.
        te.Frames(1);
        return a;
    }
    TestAdsSdk ads;
};

TEST_F(InterstitialAdsTest, StartLoadsOnePlainRequestWithTheUnit) {
    Make();
    ASSERT_EQ(ads.interstitials.size(), 1u);
    EXPECT_EQ(ads.interstitials[0]->unitId, "gecis-unit");
    ASSERT_EQ(ads.interstitials[0]->loads.size(), 1u);
    const AdRequest& request = ads.interstitials[0]->loads[0];
    EXPECT_TRUE(request.testDevices.empty());
    EXPECT_FALSE(request.childDirected);
    EXPECT_TRUE(request.extras.empty());
}

TEST_F(InterstitialAdsTest, FalseDoesNothing) {
    InterstitialAds* a = Make();
    ads.interstitials[0]->FinishLoad(true);
    a->ReklamAc(false);
    // Runs past the 2.65 s delay, so a wait started by the call would have shown the ad by now.
    te.RunFor(4);
    EXPECT_EQ(LogCount(kLogLine), 0);
    EXPECT_EQ(ads.interstitials[0]->shows, 0);
    EXPECT_EQ(engine().RunningSequenceCount(), 0u);
}

TEST_F(InterstitialAdsTest, ALoadedAdIsShown265sAfterTheCall) {
    InterstitialAds* a = Make();
    ads.interstitials[0]->FinishLoad(true);
    double asked = Now();
    a->ReklamAc(true);
    EXPECT_EQ(LogCount(kLogLine), 1);
    // Checks one frame before and one frame after 2.65 s, which pins the delay down to a frame on
    // either side.
    RunUntil(asked, 2.65 - kFrame);
    EXPECT_EQ(ads.interstitials[0]->shows, 0);
    RunUntil(asked, 2.65 + kFrame);
    EXPECT_EQ(ads.interstitials[0]->shows, 1);
}

TEST_F(InterstitialAdsTest, TwoCallsRunTwoIndependentWaitsThatPollWithoutLimit) {
    InterstitialAds* a = Make();
    double first = Now();
    a->ReklamAc(true);
    RunUntil(first, 1);
    a->ReklamAc(true);
    RunUntil(first, 30);
    EXPECT_EQ(engine().RunningSequenceCount(), 2u); // both still polling a failed load
    ads.interstitials[0]->FinishLoad(true);
    // One wait shows the ad and ends while the other keeps running, so the two don't share their
    // progress.
    te.Frames(1);
    EXPECT_EQ(ads.interstitials[0]->shows, 1);
    EXPECT_EQ(engine().RunningSequenceCount(), 1u);
}

TEST_F(InterstitialAdsTest, CloseDestroysTheAdAndRequestsTheNextWithTheSameUnit) {
    Make();
    ads.interstitials[0]->FinishLoad(true);
    ads.interstitials[0]->Close();
    EXPECT_TRUE(ads.interstitials[0]->destroyed);
    ASSERT_EQ(ads.interstitials.size(), 2u);
    EXPECT_EQ(ads.interstitials[1]->unitId, "gecis-unit");
    EXPECT_EQ(ads.interstitials[1]->loads.size(), 1u);
    ads.interstitials[1]->Close();
    EXPECT_EQ(ads.interstitials.size(), 3u); // the new ad's close reloads too
    EXPECT_TRUE(ads.interstitials[1]->destroyed);
}

TEST_F(InterstitialAdsTest, AHiddenComponentLogsButShowsNothing) {
    GameObject* adObject = Object("Reklam", false);
    InterstitialAds* a = adObject->AddComponent<InterstitialAds>();
    // The hidden object doesn't start in this frame, so no interstitial is created for the later
    // call to show.
    te.Frames(1);
    a->ReklamAc(true);
    te.RunFor(4);
    EXPECT_EQ(LogCount(kLogLine), 1);
    EXPECT_TRUE(ads.interstitials.empty());
}

class BannerAdsTest : public MetaTest {
protected:
    TestAdsSdk ads;
};

TEST_F(BannerAdsTest, StartCreatesAStandardTopBannerLoadsAndShowsIt) {
    BannerAds* b = Object("Banner")->AddComponent<BannerAds>();
    b->BannerID = "banner-unit";
    te.Frames(1);
    ASSERT_EQ(ads.banners.size(), 1u);
    const TestAdsSdk::Banner& banner = *ads.banners[0];
    EXPECT_EQ(banner.unitId, "banner-unit");
    EXPECT_EQ(banner.size.width, 320);
    EXPECT_EQ(banner.size.height, 50);
    EXPECT_EQ(banner.position, AdPosition::Top);
    EXPECT_EQ(banner.loads.size(), 1u);
    EXPECT_TRUE(banner.shown);
    b->BannerKapat();
    EXPECT_FALSE(banner.shown);
    // The extra frames show that hiding the banner doesn't lead to a new one being created.
    te.Frames(10);
    EXPECT_EQ(ads.banners.size(), 1u);
}

} // namespace
} // namespace kivrana::test
