/*
 * Sells the ad-free mode for coins and keeps its card matched to the store. Until the mode is
 * owned, ShowAffordable picks between the buy button and the coin-shop object; a purchase hides
 * both, sets the flag and shows the owned word and the message.
 */
#include "progression/RemoveAdsSystem.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

// Exactly one of the two is shown. With a price of 500, a balance of 500 shows the buy button and
// 499 the coin shop.
void RemoveAdsSystem::ShowAffordable() const {
    bool shortOfCoins = PrefsStore::Current().Get(kCoinsKey) < RemoveAdsFiyati;
    SetShown(RemoveAdsBuy, !shortOfCoins);
    SetShown(RemoveAdsCoinShop, shortOfCoins);
}

void RemoveAdsSystem::Start() {
    const bool owned = PrefsStore::Current().Get(kAdFreeBoughtKey) != 0;
    SetShown(RemoveAdsOwned, owned);
    if (owned) {
        SetShown(RemoveAdsBuy, false);
        SetShown(RemoveAdsCoinShop, false);
    } else {
        ShowAffordable();
    }
}

// Checked each frame because the balance can change while the card is up. Once owned it stops, or
// it would bring back the buttons the purchase hid.
void RemoveAdsSystem::FrameStep() {
    if (PrefsStore::Current().Get(kAdFreeBoughtKey) == 0) {
        ShowAffordable();
    }
}

void RemoveAdsSystem::RemoveAdsBuyButton() {
    PrefsStore& store = PrefsStore::Current();
    // Refused rather than driving the balance negative.
    if (store.Get(kCoinsKey) < RemoveAdsFiyati) {
        ShowAffordable();
        return;
    }
    store.Set(kCoinsKey, SaturatingSubtract(store.Get(kCoinsKey), RemoveAdsFiyati));
    ShowCoins(CoinMiktari);
    SetShown(RemoveAdsBuy, false);
    SetShown(RemoveAdsCoinShop, false);
    store.Set(kAdFreeBoughtKey, 1);
    SetShown(RemoveAdsOwned, true);
    SetShown(ReklamsizSatinAlindi, true);
}

void RemoveAdsSystem::ReklamsizSatinAlindiKapat() {
    SetShown(ReklamsizSatinAlindi, false);
}

KIVRANA_COMPONENT(RemoveAdsSystem) {
    KV_FIELD(RemoveAdsBuy);
    KV_FIELD(RemoveAdsCoinShop);
    KV_FIELD(ReklamsizSatinAlindi);
    KV_FIELD(RemoveAdsFiyati).Min(0);
    KV_FIELD(CoinMiktari);
    KV_FIELD(RemoveAdsOwned);
    KV_OP(RemoveAdsBuyButton);
    KV_OP(ReklamsizSatinAlindiKapat);
}

} // namespace kivrana
