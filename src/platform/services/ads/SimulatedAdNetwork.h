#pragma once

// The desktop ads SDK: a simulated ad network. Requests load after `loadSeconds` of real time and
// fill with probability `fillRate`; a shown interstitial can be closed after `interstitialSeconds`,
// a rewarded video after `rewardedSeconds` (closing it then pays, skipping it earlier does not).
// Interstitials are capped (InterstitialCap): a declined one stays loaded and nothing comes on screen.
// Everything runs on the game thread: Tick() is called once per frame.

#include "platform/services/Settings.h"
#include "platform/services/ads/AdsSdk.h"
#include "platform/services/ads/InterstitialCap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kivrana {

class Engine;

class SimulatedAdNetwork : public AdsSdk {
public:
    enum class Screen { None, Interstitial, Rewarded };

    // `now` gives seconds of real time since start.
    SimulatedAdNetwork(AdsSettings settings, uint32_t seed, std::function<double()> now, InterstitialCap cap);
    ~SimulatedAdNetwork() override;

    RewardedVideoAd& RewardedVideo() override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    void HideBanners() override;
    std::string TestUnitRewarded() const override { return settings_.testUnitRewarded; }

    // Finishes loads whose latency has passed.
    void Tick();

    // What the network's screen shows.
    Screen OnScreen() const;
    // Seconds until the full-screen ad may be closed (0 once it may), of ShownSeconds() in all.
    double CloseCountdown() const;
    double ShownSeconds() const { return shownSeconds_; }
    bool CanClose() const { return OnScreen() != Screen::None && CloseCountdown() <= 0; }
    // The close button: only once the countdown is over (rewarded: paid, then closed).
    void Close();
    // Leaves a rewarded video before its end: closed without the reward.
    void SkipRewarded();
    bool BannerShown() const;
    AdSize BannerSize() const;

    struct Load {
        std::string format; // "rewarded", "interstitial", "banner"
        std::string unitId;
        AdRequest request;
    };
    const std::vector<Load>& Loads() const { return loads_; }

    // Installs a network for the engine's run: it becomes AdsSdk::Current(), is ticked in the
    // engine's frame until the engine ends, and draws its screen (AdScreen) above every scene. Its
    // cap's state lives in `dataDir` (none: in memory only, as a fresh install's).
    static SimulatedAdNetwork& InstallDesktop(Engine& engine, const AdsSettings& settings,
                                              const std::filesystem::path& dataDir = {});

    class Slot;

private:
    class Rewarded;
    class Interstitial;
    class Banner;

    void Request(Slot& slot, const std::string& format, const std::string& unitId, const AdRequest& request);
    void ShowFullScreen(Slot& slot, Screen screen, double seconds);
    void EndFullScreen(bool paid);

    AdsSettings settings_;
    std::mt19937 random_;
    std::function<double()> now_;
    InterstitialCap cap_;
    std::unique_ptr<Rewarded> rewarded_;
    std::vector<std::weak_ptr<Interstitial>> interstitials_;
    std::vector<std::shared_ptr<Banner>> banners_;
    std::vector<Load> loads_;

    Screen screen_ = Screen::None;
    Slot* showing_ = nullptr;
    std::shared_ptr<Interstitial> showingInterstitial_;
    double closableAt_ = 0;
    double shownSeconds_ = 1;
};

} // namespace kivrana
