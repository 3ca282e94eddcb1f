#pragma once

#include "platform/core/Component.h"
#include "platform/services/ads/AdsSdk.h"

#include <memory>
#include <string>

namespace kivrana {

// Keeps one interstitial loaded and shows it 2.65 s of real time after ReklamAc(true).
class InterstitialAds : public Component {
public:
    static constexpr float kShowDelay = 2.65f;

    std::shared_ptr<InterstitialAd> GecisReklami;
    std::string GecisID;

    void Start() override;
    void YeniReklamAl(const void* sender, const AdEventArgs& args);
    void ReklamAc(bool goster);
    Sequence GecisReklamiGoster();
    Sequence Goster();
};

} // namespace kivrana
