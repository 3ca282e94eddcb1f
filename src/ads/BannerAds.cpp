/*
 * Creates, loads and shows a banner through the current AdsSdk at Start, and hides it on
 * BannerKapat. Without an SDK there is no banner and both do nothing.
 */
#include "ads/BannerAds.h"

#include "platform/core/Register.h"

namespace kivrana {

void BannerAds::Start() {
    AdsSdk* sdk = AdsSdk::Current();
    if (!sdk) {
        return;
    }
    BannerReklami = sdk->CreateBanner(BannerID, kStandardBanner, AdPosition::Top);
    BannerReklami->Load(AdRequestBuilder().Build());
    BannerReklami->Show();
}

void BannerAds::BannerKapat() {
    if (BannerReklami) {
        BannerReklami->Hide();
    }
}

KIVRANA_COMPONENT(BannerAds) {
    KV_FIELD(BannerID);
    KV_OP(BannerKapat);
}

} // namespace kivrana
