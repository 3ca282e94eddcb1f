/*
 * Adds coins to the balance in the store and passes the result to the subscribed listeners. The
 * store is written before they are told, so the new balance is already set when a listener runs.
 */
#include "shell/CoinsSystem.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void CoinsSystem::BuyCoins(int32_t amount) {
    PrefsStore& store = PrefsStore::Current();
    int32_t balance = SaturatingAdd(store.Get(kCoinsKey, 0), amount);
    store.Set(kCoinsKey, balance);
    // A listener may unsubscribe while being told; tell the ones subscribed now.
    auto listeners = onCoinsUpdated;
    for (auto& [token, listener] : listeners) {
        listener(balance);
    }
}

int CoinsSystem::Subscribe(Listener listener) {
    int token = nextToken_++;
    onCoinsUpdated.emplace_back(token, std::move(listener));
    return token;
}

void CoinsSystem::Unsubscribe(int token) {
    // A token that is not in the list matches nothing, so unsubscribing twice changes nothing.
    std::erase_if(onCoinsUpdated, [token](const auto& entry) { return entry.first == token; });
}

KIVRANA_COMPONENT(CoinsSystem) {
    type.Op("BuyCoins", &CoinsSystem::BuyCoins);
}

} // namespace kivrana
