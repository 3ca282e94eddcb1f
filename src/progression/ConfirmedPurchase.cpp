/*
 * Buy checks the stored balance and ownership, then either hands its calls to a confirmation or
 * runs them itself.
 */
#include "progression/ConfirmedPurchase.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {

void ConfirmedPurchase::Buy() {
    PrefsStore& store = PrefsStore::Current();
    const bool owned = !boughtKey.empty() && store.Get(boughtKey) == 1;
    PurchaseConfirmation* ask = confirmation.Get();
    // A balance equal to the price still asks; without a confirmation set, onBuy runs directly.
    if (ask && price > 0 && !owned && store.Get("Coins") >= price) {
        ask->Ask(item, price, onBuy);
        return;
    }
    InvokeAll(onBuy);
}

KIVRANA_COMPONENT(ConfirmedPurchase) {
    KV_FIELD(confirmation);
    KV_FIELD(item);
    KV_FIELD(price).Min(0);
    KV_FIELD(boughtKey);
    KV_FIELD(onBuy);
    KV_OP(Buy);
}

} // namespace kivrana
