/*
 * Follows the stored ad-free flag and hides the ad object and banners once it is set.
 */
#include "progression/RemoveAdsControl.h"

#include "platform/core/Register.h"
#include "platform/services/ads/AdsSdk.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void RemoveAdsControl::Start() {
    SetShown(ReklamNesnesi, PrefsStore::Current().Get(kAdFreeBoughtKey) == 0);
}

// Start leaves adFree_ false, so a scene entered with the mode already owned passes the check once
// too, which hides the banners.
void RemoveAdsControl::FrameStep() {
    if (adFree_ || PrefsStore::Current().Get(kAdFreeBoughtKey) == 0) {
        return;
    }
    adFree_ = true;
    SetShown(ReklamNesnesi, false);
    if (AdsSdk* sdk = AdsSdk::Current()) {
        sdk->HideBanners();
    }
}

KIVRANA_COMPONENT(RemoveAdsControl) {
    KV_FIELD(ReklamNesnesi);
}

} // namespace kivrana
