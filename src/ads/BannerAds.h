#pragma once

#include "platform/core/Component.h"
#include "platform/services/ads/AdsSdk.h"

#include <memory>
#include <string>

namespace kivrana {

// Puts a standard banner at the top of the screen when its scene starts. The SDK keeps a banner
// view across scene loads, so the banner goes with the component: when its object is hidden (the
// ad-free mode) or its scene ends.
class BannerAds : public Component {
public:
    std::shared_ptr<BannerView> BannerReklami;
    std::string BannerID;

    void Start() override;
    void OnDisabled() override;
    void BannerKapat();
};

} // namespace kivrana
