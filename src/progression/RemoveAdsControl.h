#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

// Hides the scene's ad object once the ad-free mode is owned: at the scene's start, and at once when
// it is bought while the scene runs. The scene keeps the ad object hidden until this decides, so no
// ad component under it starts first. The ads SDK keeps banner views across scene loads, so going
// ad-free also hides those.
class RemoveAdsControl : public Component {
public:
    Ref<GameObject> ReklamNesnesi;

    void Start() override;
    void FrameStep() override;

private:
    bool adFree_ = false; // the ad object and the banners are hidden
};

} // namespace kivrana
