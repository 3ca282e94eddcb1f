#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace kivrana {

// The ad-free card of the menu.
class RemoveAdsSystem : public Component {
public:
    Ref<GameObject> RemoveAdsBuy;
    Ref<GameObject> RemoveAdsCoinShop;
    Ref<GameObject> ReklamsizSatinAlindi;
    int32_t RemoveAdsFiyati = 0; // coins
    Ref<Text> CoinMiktari;
    Ref<GameObject> RemoveAdsOwned; // the card's word that the mode is owned

    void Start() override;
    void FrameStep() override;
    void RemoveAdsBuyButton();
    void ReklamsizSatinAlindiKapat();

private:
    void ShowAffordable() const;
};

} // namespace kivrana
