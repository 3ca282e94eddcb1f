/*
 * Lets a test play the ad network by hand, with no clock and no chance involved. Game code loads
 * and shows through the base interfaces, which record the call and change flags; the test then
 * calls FinishLoad, Reward or Close to give the answer and raise the events. Interstitials and
 * banners stay in the double's own lists, so a test can look at them after the game has let go.
 * Nested doubles must end in the reverse order of their making, as each puts back the SDK it
 * found.
 */
#pragma once

// Test double of the ads SDK: records requests and shows; the test decides when an ad loads or
// fails and when it rewards or closes. Installs itself as AdsSdk::Current() for its lifetime.

#include "platform/services/ads/AdsSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace kivrana {

class TestAdsSdk : public AdsSdk {
public:
    struct Load {
        AdRequest request;
        std::string unitId;
    };

    class Rewarded final : public RewardedVideoAd {
    public:
        // A new request makes the ad unavailable until FinishLoad(true).
        void Load(const AdRequest& request, const std::string& unitId) override {
            loads.push_back({request, unitId});
            loaded = false;
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            // Counted even when nothing is loaded, so a test can notice a show that came too
            // early.
            ++shows;
            loaded = false;
        }
        // The network answers the last request.
        void FinishLoad(bool filled) { loaded = filled && !loads.empty(); }
        // Does not close the ad: the test calls Close() as well, in the order it wants to try.
        void Reward(double amount = 1) { rewarded.Raise(this, AdReward{"coins", amount}); }
        void Close() { closed.Raise(this, AdEventArgs{}); }

        std::vector<TestAdsSdk::Load> loads;
        int shows = 0;
        bool loaded = false;
    };

    class Interstitial final : public InterstitialAd {
    public:
        explicit Interstitial(std::string unit) : unitId(std::move(unit)) {}
        // Unlike the rewarded ad, this leaves `loaded` as it was.
        void Load(const AdRequest& request) override { loads.push_back(request); }
        bool IsLoaded() const override { return loaded && !destroyed; }
        void Show() override {
            ++shows;
            loaded = false;
        }
        void Destroy() override { destroyed = true; }
        // Without an earlier Load, even FinishLoad(true) leaves the ad unloaded.
        void FinishLoad(bool filled) { loaded = filled && !loads.empty(); }
        // A destroyed ad raises nothing, as with a real SDK.
        void Close() {
            if (!destroyed) {
                closed.Raise(this, AdEventArgs{});
            }
        }

        std::string unitId;
        std::vector<AdRequest> loads;
        int shows = 0;
        bool loaded = false;
        bool destroyed = false;
    };

    class Banner final : public BannerView {
    public:
        void Load(const AdRequest& request) override { loads.push_back(request); }
        void Show() override { shown = true; }
        void Hide() override { shown = false; }

        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        std::vector<AdRequest> loads;
        bool shown = false;
    };

    TestAdsSdk() : previous_(AdsSdk::Current()) { AdsSdk::SetCurrent(this); }
    ~TestAdsSdk() override { AdsSdk::SetCurrent(previous_); }
    // A copy would not have installed itself, yet its destructor would still replace the current
    // SDK.
    TestAdsSdk(const TestAdsSdk&) = delete;
    TestAdsSdk& operator=(const TestAdsSdk&) = delete;

    RewardedVideoAd& RewardedVideo() override { return rewarded; }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        interstitials.push_back(std::make_shared<Interstitial>(unitId));
        // The caller shares ownership with the list, so an ad the game drops stays available to
        // the test.
        return interstitials.back();
    }
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override {
        auto banner = std::make_shared<Banner>();
        banner->unitId = unitId;
        banner->size = size;
        banner->position = position;
        banners.push_back(banner);
        return banner;
    }
    void HideBanners() override {
        for (const auto& banner : banners) {
            banner->Hide();
        }
    }
    std::string TestUnitRewarded() const override { return testUnitRewarded; }

    Rewarded rewarded;
    std::vector<std::shared_ptr<Interstitial>> interstitials; // every one created, oldest first
    std::vector<std::shared_ptr<Banner>> banners;
    std::string testUnitRewarded = "test-unit-rewarded";

private:
    AdsSdk* previous_;
};

} // namespace kivrana
