#pragma once

// The ads SDK the game's ad components talk to: one shared rewarded-video object, interstitials,
// banner views and a request builder. Events are raised on the game thread and reach only handlers
// whose component still lives, so the components of an unloaded scene hear nothing.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kivrana {

struct AdRequest {
    std::vector<std::string> testDevices;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string device) {
        request_.testDevices.push_back(std::move(device));
        return *this;
    }
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected) {
        request_.childDirected = childDirected;
        return *this;
    }
    AdRequestBuilder& AddExtra(std::string key, std::string value) {
        request_.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdEventArgs {};

// Handlers are keyed by their component and a name, so subscribing twice keeps one.
template <class Arg> class AdEvent {
public:
    using Handler = std::function<void(const void* sender, const Arg& arg)>;

    void Subscribe(Component* owner, std::string name, Handler handler) {
        Unsubscribe(owner, name);
        handlers_.push_back({Ref<Component>(owner), std::move(name), std::move(handler)});
    }
    void Unsubscribe(const Component* owner, const std::string& name) {
        std::erase_if(handlers_, [&](const Entry& e) { return e.owner.Get() == owner && e.name == name; });
    }
    // Handlers of destroyed components are dropped; a handler may subscribe or unsubscribe.
    void Raise(const void* sender, const Arg& arg) {
        std::erase_if(handlers_, [](const Entry& e) { return !e.owner; });
        auto handlers = handlers_;
        for (const Entry& e : handlers) {
            if (e.owner) {
                e.handler(sender, arg);
            }
        }
    }
    size_t HandlerCount() const {
        size_t n = 0;
        for (const Entry& e : handlers_) {
            n += e.owner ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<AdEventArgs> closed;
    AdEvent<AdReward> rewarded;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Frees the ad; it neither loads nor shows nor raises events afterwards.
    virtual void Destroy() = 0;

    AdEvent<AdEventArgs> closed;
};

struct AdSize {
    int width = 320; // canvas units
    int height = 50;
};
inline constexpr AdSize kStandardBanner{320, 50};

enum class AdPosition { Top, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual RewardedVideoAd& RewardedVideo() = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    // Hides every banner view the SDK keeps, also those made in scenes that have ended.
    virtual void HideBanners() = 0;
    // The published test unit of rewarded video, used by requests in test mode.
    virtual std::string TestUnitRewarded() const = 0;

    // Null when the app runs without ads; the components then request nothing.
    static AdsSdk* Current();
    static void SetCurrent(AdsSdk* sdk);
};

} // namespace kivrana
