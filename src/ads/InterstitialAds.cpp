/*
 * Requests an interstitial at Start and another each time one closes, because the closed event
 * leads back to YeniReklamAl. ReklamAc(true) starts one sequence that waits for kShowDelay, which
 * then starts a second that shows the ad as soon as it is loaded.
 */
#include "ads/InterstitialAds.h"

#include "platform/core/Log.h"
#include "platform/core/Register.h"

namespace kivrana {

void InterstitialAds::Start() {
    YeniReklamAl(nullptr, AdEventArgs{});
}

void InterstitialAds::YeniReklamAl(const void* sender, const AdEventArgs& args) {
    (void)sender;
    (void)args;
    AdsSdk* sdk = AdsSdk::Current();
    if (!sdk) {
        return;
    }
    if (GecisReklami) {
        GecisReklami->Destroy();
    }
    GecisReklami = sdk->CreateInterstitial(GecisID);
    GecisReklami->closed.Subscribe(this, "YeniReklamAl",
                                   [this](const void* s, const AdEventArgs& a) { YeniReklamAl(s, a); });
    GecisReklami->Load(AdRequestBuilder().Build());
}

void InterstitialAds::ReklamAc(bool goster) {
    if (!goster) {
        return;
    }
    Log::Info("Gecis Reklam Kodları Çalıştı");
    StartSequence(GecisReklamiGoster());
}

Sequence InterstitialAds::GecisReklamiGoster() {
    co_await WaitRealtime(kShowDelay);
    StartSequence(Goster());
}

Sequence InterstitialAds::Goster() {
    for (;;) {
        // GecisReklami is read again each frame, so an ad that replaces the old one during the
        // wait is the one shown.
        if (GecisReklami && GecisReklami->IsLoaded()) {
            GecisReklami->Show();
            co_return;
        }
        co_await NextFrame();
    }
}

KIVRANA_COMPONENT(InterstitialAds) {
    KV_FIELD(GecisID);
    KV_OP(ReklamAc);
}

} // namespace kivrana
