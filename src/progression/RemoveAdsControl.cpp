#include "progression/RemoveAdsControl.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"

namespace kivrana {

void RemoveAdsControl::Start() {
    SetShown(ReklamNesnesi, PrefsStore::Current().Get("RemoveAdsdurumu") == 0);
}

void RemoveAdsControl::FrameStep() {
    if (PrefsStore::Current().Get("RemoveAdsdurumu") != 0) {
        SetShown(ReklamNesnesi, false);
    }
}

KIVRANA_COMPONENT(RemoveAdsControl) {
    KV_FIELD(ReklamNesnesi);
}

} // namespace kivrana
