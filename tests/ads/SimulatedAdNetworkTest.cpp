/*
 * Tests the simulated ad network by stepping game time through loading, showing and closing. A
 * test installs the network on the engine, loads an ad, runs past the load latency and then shows
 * it. It checks the network's own state and, in some cases, the screen objects, which are found by
 * name. Listener notes the events that reach a component, so a paid close and an unpaid one can be
 * told apart.
 */
#include "platform/services/ads/SimulatedAdNetwork.h"

#include "platform/canvas/Button.h"
#include "progression/MetaTestSupport.h"

namespace kivrana::test {
namespace {

// A component that records the events it hears.
class Listener : public Component {
public:
    // Kept in order of arrival, since the tests also check that the reward comes before the close.
    std::vector<std::string> heard;
    void Listen(RewardedVideoAd& video) {
        video.rewarded.Subscribe(this, "rewarded",
                                 [this](const void*, const AdReward&) { heard.push_back("rewarded"); });
        video.closed.Subscribe(this, "closed",
                               [this](const void*, const AdEventArgs&) { heard.push_back("closed"); });
    }
};

class SimulatedAdNetworkTest : public MetaTest {
protected:
    // Uncapped unless the test asks for the cap of a fresh install.
    SimulatedAdNetwork& Install(double fillRate = 1.0, bool capped = false) {
        AdsSettings settings;
        if (!capped) {
            // Zero skipped starts and a zero interval lift the cap on interstitials; with capped
            // set, the defaults of AdsSettings stay in force.
            settings.interstitialSkippedStarts = 0;
            settings.interstitialIntervalSeconds = 0;
        }
        settings.fillRate = fillRate;
        // The waits in the tests are chosen around these lengths, so changing one means changing
        // the RunFor and RunUntil times too.
        settings.loadSeconds = 1.5;
        settings.interstitialSeconds = 5;
        settings.rewardedSeconds = 15;
        return SimulatedAdNetwork::InstallDesktop(engine(), settings);
    }
    Listener* ListenTo(RewardedVideoAd& video) {
        Listener* l = Object("Listener")->AddComponent<Listener>();
        l->Listen(video);
        return l;
    }
};

TEST_F(SimulatedAdNetworkTest, InstallsItselfAndLoadsAfterTheLatency) {
    SimulatedAdNetwork& network = Install();
    EXPECT_EQ(AdsSdk::Current(), &network);
    RewardedVideoAd& video = network.RewardedVideo();
    video.Load(AdRequest{}, "unit");
    double asked = Now();
    // Just before the 1.5 s latency the video isn't ready; one frame past it, it is.
    RunUntil(asked, 1.4);
    EXPECT_FALSE(video.IsLoaded());
    RunUntil(asked, 1.5 + kFrame);
    EXPECT_TRUE(video.IsLoaded());
    ASSERT_EQ(network.Loads().size(), 1u);
    EXPECT_EQ(network.Loads()[0].unitId, "unit");
}

TEST_F(SimulatedAdNetworkTest, NoFillNeverLoads) {
    SimulatedAdNetwork& network = Install(0.0);
    network.RewardedVideo().Load(AdRequest{}, "unit");
    auto interstitial = network.CreateInterstitial("gecis");
    interstitial->Load(AdRequest{});
    // Well past the 1.5 s latency, so an ad that is still not loaded has had no fill and isn't
    // merely late.
    te.RunFor(5);
    EXPECT_FALSE(network.RewardedVideo().IsLoaded());
    EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoPaysOnlyWhenClosedAfterItsEnd) {
    SimulatedAdNetwork& network = Install();
    RewardedVideoAd& video = network.RewardedVideo();
    Listener* listener = ListenTo(video);
    video.Load(AdRequest{}, "unit");
    te.RunFor(2);
    video.Show();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::Rewarded);
    // Showing the video uses up its load, so another show needs a new request.
    EXPECT_FALSE(video.IsLoaded());
    // 14 s is short of the 15 s video, so closing is refused; the 1.1 s further on make 15.1 s and
    // allow it.
    te.RunFor(14);
    EXPECT_FALSE(network.CanClose());
    network.Close(); // not yet possible
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::Rewarded);
    te.RunFor(1.1);
    EXPECT_TRUE(network.CanClose());
    network.Close();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::None);
    // The reward is heard first, then the close.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, SkippingARewardedVideoClosesItWithoutPaying) {
    SimulatedAdNetwork& network = Install();
    RewardedVideoAd& video = network.RewardedVideo();
    Listener* listener = ListenTo(video);
    video.Load(AdRequest{}, "unit");
    te.RunFor(2);
    video.Show();
    // 3 s into a 15 s video, so skipping leaves out the reward and only the close is heard.
    te.RunFor(3);
    network.SkipRewarded();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::None);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"closed"});
}

TEST_F(SimulatedAdNetworkTest, AShownInterstitialOutlivesItsOwnerAndClosesAfterTheCountdown) {
    SimulatedAdNetwork& network = Install();
    auto interstitial = network.CreateInterstitial("gecis");
    int closed = 0;
    Listener* owner = Object("Owner")->AddComponent<Listener>();
    interstitial->closed.Subscribe(owner, "closed", [&](const void*, const AdEventArgs&) { ++closed; });
    interstitial->Load(AdRequest{});
    te.RunFor(2);
    interstitial->Show();
    // From here the test holds no handle to the ad, yet it stays on screen until it is closed.
    interstitial.reset(); // the owner's scene goes
    engine().Destroy(owner->GetGameObject());
    // 4.9 s leaves the 5 s countdown running; another 0.2 s takes it past the end, so Close works.
    te.RunFor(4.9);
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::Interstitial);
    EXPECT_GT(network.CloseCountdown(), 0);
    te.RunFor(0.2);
    network.Close();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::None);
    // The handler was subscribed for the destroyed owner and isn't called. It would also be the
    // sign of a call into a component that no longer exists.
    EXPECT_EQ(closed, 0);
}

// The network only declines: the ad stays loaded for a later request, and nothing waits on screen.
TEST_F(SimulatedAdNetworkTest, ACappedInterstitialStaysLoadedAndOffTheScreen) {
    SimulatedAdNetwork& network = Install(1.0, true);
    auto interstitial = network.CreateInterstitial("gecis");
    interstitial->Load(AdRequest{});
    te.RunFor(2);
    // The first two requests after install are declined. Each must leave the ad loaded and build
    // no full-screen object, even after a frame has passed.
    for (int start = 1; start <= 2; ++start) {
        interstitial->Show();
        EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::None) << start;
        EXPECT_TRUE(interstitial->IsLoaded()) << start;
        te.Frames(1);
        EXPECT_EQ(GameObject::Find("AdFullScreen"), nullptr) << start;
    }
    EXPECT_EQ(
        LogCount("ad interstitial not shown unit \"gecis\": capped, request 2 of the first 2 after install"),
        1);
    // The third request goes through with the same ad, with no second load needed.
    interstitial->Show();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::Interstitial);
    // The rewarded video is the player's own choice: never capped.
    network.RewardedVideo().Load(AdRequest{}, "unit");
    // Long enough for both the 5 s interstitial and the 1.5 s load of the rewarded video that runs
    // beneath it.
    te.RunFor(5.1);
    network.Close();
    network.RewardedVideo().Show();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::Rewarded);
}

TEST_F(SimulatedAdNetworkTest, OneFullScreenAdAtATimeAndABannerShowsOnceLoaded) {
    SimulatedAdNetwork& network = Install();
    auto interstitial = network.CreateInterstitial("gecis");
    interstitial->Load(AdRequest{});
    network.RewardedVideo().Load(AdRequest{}, "unit");
    auto banner = network.CreateBanner("banner", kStandardBanner, AdPosition::Top);
    banner->Load(AdRequest{});
    // Show comes before the load is done and is remembered: the banner appears by itself once
    // loaded.
    banner->Show();
    EXPECT_FALSE(network.BannerShown());
    te.RunFor(2);
    EXPECT_TRUE(network.BannerShown());
    interstitial->Show();
    // The interstitial already holds the screen, so this show is declined and the video keeps its
    // load for later.
    network.RewardedVideo().Show();
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::Interstitial);
    EXPECT_TRUE(network.RewardedVideo().IsLoaded());
    banner->Hide();
    EXPECT_FALSE(network.BannerShown());
}

// A banner's view outlives the component that made it; hiding the banners hides those too.
TEST_F(SimulatedAdNetworkTest, HidingTheBannersHidesTheViewsOfEndedScenesToo) {
    SimulatedAdNetwork& network = Install();
    // Two views, one whose handle the test keeps and one whose handle it gives up, stand for a
    // running scene and an ended one.
    std::shared_ptr<BannerView> held = network.CreateBanner("banner", kStandardBanner, AdPosition::Top);
    std::shared_ptr<BannerView> left = network.CreateBanner("banner", kStandardBanner, AdPosition::Top);
    for (BannerView* banner : {held.get(), left.get()}) {
        banner->Load(AdRequest{});
        banner->Show();
    }
    left.reset(); // its scene has ended; the SDK keeps the view on screen
    te.RunFor(2);
    // Only the held view is hidden here, so the banner still shown below must be the one without a
    // handle.
    held->Hide();
    ASSERT_TRUE(network.BannerShown());
    ASSERT_NE(GameObject::Find("AdBanner"), nullptr);
    network.HideBanners();
    EXPECT_FALSE(network.BannerShown());
    // The network's state changes at once, while the banner object on screen is looked for a frame
    // later.
    te.Frames(1);
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
}

TEST_F(SimulatedAdNetworkTest, TheScreenOffersCloseOnlyAfterTheVideoAndSkipBeforeIt) {
    SimulatedAdNetwork& network = Install();
    RewardedVideoAd& video = network.RewardedVideo();
    Listener* listener = ListenTo(video);
    auto banner = network.CreateBanner("banner", kStandardBanner, AdPosition::Top);
    banner->Load(AdRequest{});
    banner->Show();
    video.Load(AdRequest{}, "unit");
    te.RunFor(2);
    ASSERT_NE(GameObject::Find("AdBanner"), nullptr);
    EXPECT_EQ(GameObject::Find("AdFullScreen"), nullptr);
    video.Show();
    // The frame gives the network time to build the video's screen and take the banner away before
    // the objects are looked up.
    te.Frames(1);
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr); // covered by the video
    EXPECT_EQ(GameObject::Find("AdCloseButton"), nullptr);
    ASSERT_NE(GameObject::Find("AdSkipButton"), nullptr);
    // Together with the frame above this passes the 15 s end, where the close button takes the
    // place of the skip button.
    te.RunFor(15);
    EXPECT_EQ(GameObject::Find("AdSkipButton"), nullptr);
    GameObject* close = GameObject::Find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    // Pressed through the button itself, so the link from the screen to the network is tested too.
    // No frame runs before the checks: the events and the removal of the screen happen within the
    // press.
    close->GetComponent<Button>()->Press();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_EQ(GameObject::Find("AdFullScreen"), nullptr);
}

TEST_F(SimulatedAdNetworkTest, TheSkipButtonClosesTheVideoUnpaid) {
    SimulatedAdNetwork& network = Install();
    RewardedVideoAd& video = network.RewardedVideo();
    Listener* listener = ListenTo(video);
    video.Load(AdRequest{}, "unit");
    te.RunFor(2);
    video.Show();
    te.Frames(1);
    ASSERT_NE(GameObject::Find("AdSkipButton"), nullptr);
    // One frame into the video, long before its end, so the press must close it without a reward.
    GameObject::Find("AdSkipButton")->GetComponent<Button>()->Press();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"closed"});
    EXPECT_EQ(network.OnScreen(), SimulatedAdNetwork::Screen::None);
}

} // namespace
} // namespace kivrana::test
