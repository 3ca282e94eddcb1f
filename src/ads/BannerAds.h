#pragma once

#include "platform/core/Component.h"
#include "platform/services/ads/AdsSdk.h"

#include <memory>
#include <string>

namespace kivrana {

// Puts a standard banner at the top of the screen when its scene starts.
class BannerAds : public Component {
public:
    std::shared_ptr<BannerView> BannerReklami;
    std::string BannerID;

    void Start() override;
    void BannerKapat();
};

} // namespace kivrana
