/*
 * Plays an ad network by moving slots through states. A load request puts a slot in Loading with
 * its outcome already drawn, and Tick, which the engine module calls from PollInput, settles it
 * once its time has come. Going full screen needs a Loaded slot and a free screen, and for an
 * interstitial the cap's consent too. Close and SkipRewarded both end in EndFullScreen, which
 * frees the screen before it raises events. The ads keep a plain reference to the network, so they
 * must not be used after it is gone.
 */
#include "platform/services/ads/SimulatedAdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdScreen.h"

#include <algorithm>
#include <chrono>

namespace kivrana {

// The load state common to the three kinds of ad, which lets Request and Tick treat them alike.
class SimulatedAdNetwork::Slot {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Destroyed };
    State state = State::Idle;
    double readyAt = 0;
    bool fills = false;
    std::string format;
    std::string unit;

    // Acts just on the change out of Loading, so a call in each frame logs a finished load once.
    void Finish(double now) {
        if (state == State::Loading && now >= readyAt) {
            state = fills ? State::Loaded : State::Failed;
            Log::Info("ad " + format + (fills ? " loaded" : " failed to load") + " unit \"" + unit + "\"");
        }
    }
};

class SimulatedAdNetwork::Rewarded final : public RewardedVideoAd, public Slot {
public:
    explicit Rewarded(SimulatedAdNetwork& network) : network_(network) {}
    void Load(const AdRequest& request, const std::string& unitId) override {
        network_.Request(*this, "rewarded", unitId, request);
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        network_.ShowFullScreen(*this, Screen::Rewarded, network_.settings_.rewardedSeconds);
    }

private:
    SimulatedAdNetwork& network_;
};

class SimulatedAdNetwork::Interstitial final : public InterstitialAd, public Slot {
public:
    Interstitial(SimulatedAdNetwork& network, std::string unitId) : network_(network) {
        unit = std::move(unitId);
    }
    void Load(const AdRequest& request) override { network_.Request(*this, "interstitial", unit, request); }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        network_.ShowFullScreen(*this, Screen::Interstitial, network_.settings_.interstitialSeconds);
    }
    // A final state: Request and ShowFullScreen turn it away, and EndFullScreen raises nothing for
    // it. If the ad is on screen, the screen stays taken until it is closed.
    void Destroy() override { state = State::Destroyed; }

private:
    SimulatedAdNetwork& network_;
};

class SimulatedAdNetwork::Banner final : public BannerView, public Slot {
public:
    Banner(SimulatedAdNetwork& network, std::string unitId, AdSize adSize) : size(adSize), network_(network) {
        unit = std::move(unitId);
    }
    void Load(const AdRequest& request) override { network_.Request(*this, "banner", unit, request); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }

    AdSize size;
    bool shown = false;

private:
    SimulatedAdNetwork& network_;
};

SimulatedAdNetwork::SimulatedAdNetwork(AdsSettings settings, uint32_t seed, std::function<double()> now,
                                       InterstitialCap cap)
    : settings_(std::move(settings)), random_(seed), now_(std::move(now)), cap_(std::move(cap)),
      rewarded_(std::make_unique<Rewarded>(*this)) {}

// Defined here because destroying the unique_ptr needs the full Rewarded type, which the header
// only declares.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

RewardedVideoAd& SimulatedAdNetwork::RewardedVideo() {
    return *rewarded_;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<Interstitial>(*this, unitId);
    // Held weakly, so an interstitial goes when its owner lets go of it, unless it is on screen.
    interstitials_.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    (void)position; // the desktop strip always sits top centre
    // A real SDK's banner outlives the scene that made it; a hidden one nobody holds goes.
    std::erase_if(banners_, [](const auto& b) { return !b->shown && b.use_count() == 1; });
    auto banner = std::make_shared<Banner>(*this, unitId, size);
    banners_.push_back(banner);
    return banner;
}

// Hidden banners stay listed until the next CreateBanner, which drops those nobody else holds.
void SimulatedAdNetwork::HideBanners() {
    for (const auto& banner : banners_) {
        banner->Hide();
    }
}

void SimulatedAdNetwork::Request(Slot& slot, const std::string& format, const std::string& unitId,
                                 const AdRequest& request) {
    // A Loading or Loaded slot does take a new request: the earlier ad is given up, and IsLoaded()
    // is false until the new load ends well.
    if (slot.state == Slot::State::Destroyed || slot.state == Slot::State::Showing) {
        return;
    }
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    slot.format = format;
    // For interstitials and banners unitId refers to slot.unit itself, and this assignment leaves
    // the string unchanged.
    slot.unit = unitId;
    // The draw lies in [0, 1): with a fill rate of 0.25, a draw of 0.2 fills and one of 0.25 does
    // not. Drawing here ties the outcomes to the seed and the order of requests, not to frame
    // times.
    slot.fills = draw(random_) < settings_.fillRate;
    slot.state = Slot::State::Loading;
    slot.readyAt = now_() + settings_.loadSeconds;
    loads_.push_back({format, unitId, request});
    // With a load time of 0 the request is settled before Load returns.
    Tick();
}

void SimulatedAdNetwork::Tick() {
    double now = now_();
    rewarded_->Finish(now);
    // Expired entries go first so that lock() below gives a live ad; Finish runs no handlers that
    // could release one in between.
    std::erase_if(interstitials_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : interstitials_) {
        weak.lock()->Finish(now);
    }
    for (const auto& banner : banners_) {
        banner->Finish(now);
    }
}

void SimulatedAdNetwork::ShowFullScreen(Slot& slot, Screen screen, double seconds) {
    if (slot.state != Slot::State::Loaded || screen_ != Screen::None) {
        return;
    }
    std::string why;
    // Asked last, because Allow counts the request and takes an allowed ad as shown. An attempt
    // without a loaded ad, or while another is on screen, must not reach it.
    if (screen == Screen::Interstitial && !cap_.Allow(now_(), &why)) {
        Log::Info("ad interstitial not shown unit \"" + slot.unit + "\": capped, " + why);
        return;
    }
    slot.state = Slot::State::Showing;
    screen_ = screen;
    showing_ = &slot;
    closableAt_ = now_() + seconds;
    // Kept above zero even for an ad that can be closed at once, so a share of the countdown can
    // be worked out from it.
    shownSeconds_ = seconds > 0 ? seconds : 1;
    if (screen == Screen::Interstitial) {
        // The shown ad stays on screen even when its owner goes with a scene.
        for (const auto& weak : interstitials_) {
            // The comparison converts the Interstitial pointer to its Slot base, the part that
            // `slot` refers to.
            if (auto ad = weak.lock(); ad.get() == &slot) {
                showingInterstitial_ = ad;
            }
        }
    }
    Log::Info("ad " + slot.format + " shown unit \"" + slot.unit + "\"");
}

SimulatedAdNetwork::Screen SimulatedAdNetwork::OnScreen() const {
    return screen_;
}

// An ad shown at 10 s for 5 s gives 3 at 12 s, and 0 from 15 s on.
double SimulatedAdNetwork::CloseCountdown() const {
    return screen_ == Screen::None ? 0 : std::max(0.0, closableAt_ - now_());
}

void SimulatedAdNetwork::Close() {
    if (CanClose()) {
        EndFullScreen(screen_ == Screen::Rewarded);
    }
}

// Pays nothing even when the countdown has already run out; the reward comes through Close().
void SimulatedAdNetwork::SkipRewarded() {
    if (screen_ == Screen::Rewarded) {
        EndFullScreen(false);
    }
}

// The screen is freed and the slot set to Idle before events are raised, so a handler may load or
// show the next ad at once. The local shared pointer keeps an interstitial alive through its own
// closed event.
void SimulatedAdNetwork::EndFullScreen(bool paid) {
    Screen ended = screen_;
    Slot* slot = showing_;
    std::shared_ptr<Interstitial> interstitial = std::move(showingInterstitial_);
    screen_ = Screen::None;
    showing_ = nullptr;
    // An ad destroyed while on screen keeps that state instead of becoming loadable again.
    if (slot->state == Slot::State::Showing) {
        slot->state = Slot::State::Idle;
    }
    Log::Info("ad " + slot->format + (paid ? " watched to the end" : " closed"));
    if (ended == Screen::Rewarded) {
        // The reward is raised before closed, so a handler of closed can already know whether it
        // was earned.
        if (paid) {
            rewarded_->rewarded.Raise(rewarded_.get(), AdReward{"coins", 1});
        }
        rewarded_->closed.Raise(rewarded_.get(), AdEventArgs{});
    } else if (interstitial && interstitial->state != Slot::State::Destroyed) {
        interstitial->closed.Raise(interstitial.get(), AdEventArgs{});
    }
}

// Show() may come before the load ends; the banner counts as shown when both have happened.
bool SimulatedAdNetwork::BannerShown() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const auto& banner) {
        return banner->shown && banner->state == Slot::State::Loaded;
    });
}

AdSize SimulatedAdNetwork::BannerSize() const {
    for (const auto& banner : banners_) {
        if (banner->shown) {
            return banner->size;
        }
    }
    return kStandardBanner;
}

namespace {

class AdNetworkModule final : public EngineModule {
public:
    AdNetworkModule(Engine& engine, std::unique_ptr<SimulatedAdNetwork> network)
        : network_(std::move(network)), screen_(engine, *network_) {
        AdsSdk::SetCurrent(network_.get());
    }
    ~AdNetworkModule() override {
        // Another SDK may have been made current since; that one is left in place.
        if (AdsSdk::Current() == network_.get()) {
            AdsSdk::SetCurrent(nullptr);
        }
    }
    void PollInput(Input& input) override {
        (void)input;
        // Loads are settled first, so the screen is refreshed from this frame's state.
        network_->Tick();
        screen_.Refresh();
    }

private:
    // Declared before screen_, which is built from it and is therefore destroyed first.
    std::unique_ptr<SimulatedAdNetwork> network_;
    AdScreen screen_;
};

} // namespace

SimulatedAdNetwork& SimulatedAdNetwork::InstallDesktop(Engine& engine, const AdsSettings& settings,
                                                       const std::filesystem::path& dataDir) {
    const double startedAt =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    InterstitialCap cap(settings.interstitialSkippedStarts, settings.interstitialIntervalSeconds,
                        dataDir.empty() ? std::filesystem::path() : dataDir / InterstitialCap::kFileName,
                        startedAt);
    auto network = std::make_unique<SimulatedAdNetwork>(
        settings, engine.GetOptions().seed, [&engine] { return engine.GetClock().realTime; }, std::move(cap));
    // Taken before the pointer is moved away; the network itself stays at the same address.
    SimulatedAdNetwork& installed = *network;
    engine.AddModule(std::make_unique<AdNetworkModule>(engine, std::move(network)));
    return installed;
}

} // namespace kivrana
