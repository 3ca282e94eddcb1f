#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/ads/AdsSdk.h"
#include "shell/TolvanManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kivrana {

using RewardedVideoOdul = std::function<void(const AdReward& reward)>;

// Requests, shows and pays out rewarded videos: a level skip when a line asked for one, else coins.
class RewardAds : public Component {
public:
    static constexpr float kRequestTimeout = 5; // seconds of real time a request counts as pending
    static constexpr float kShowWaitLimit = 12; // seconds of real time a show waits for a video

    std::string rewardedVideoID;
    bool testMod = false;
    std::string testDeviceID;
    bool cocuklaraYonelikReklamGoster = false;
    RewardedVideoAd* rewardedReklam = nullptr; // the SDK's shared object, taken at each load
    float rewardedVideoIstekTimeoutZamani = 0; // seconds of real time since start
    SequenceHandle rewardedVideoGosterCoroutine;
    RewardedVideoOdul odulDelegate;
    Ref<Text> CoinMiktari;
    Ref<TolvanManager> gameManager;
    int32_t rewardcoins = 100;

    void Start() override;
    void RewardedReklamYukle();
    AdRequest ReklamIstegiOlustur(bool testModu) const;
    void RewardedVideoDelegate(const void* sender, const AdEventArgs& args);
    void RewardReklamGoster();
    void RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu);
    bool RewardedReklamHazirMi() const;
    void RewardedReklamAl();
    Sequence RewardedVideoGosterCoroutine();
    void RewardedVideoOdullendir(const void* sender, const AdReward& reward);

private:
    bool GrantSkip();
    void PayCoins();
    void OpenRewardPopup() const;
};

} // namespace kivrana
