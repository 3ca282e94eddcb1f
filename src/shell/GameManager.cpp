/*
 * Adds one to the stored open counter on Start and passes it to the rating window, if one is set.
 * With nothing stored the count becomes 1, and it stops at the 32-bit maximum.
 */
#include "shell/GameManager.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"
#include "shell/RateGame.h"

namespace kivrana {

void GameManager::Start() {
    PrefsStore& store = PrefsStore::Current();
    int32_t n = SaturatingAdd(store.Get(kGameOpenCounterKey, 0), 1);
    store.Set(kGameOpenCounterKey, n);
    if (RateGame* window = rateGame.Get()) {
        window->Init(n);
    }
}

KIVRANA_COMPONENT(GameManager) {
    KV_FIELD(rateGame);
}

} // namespace kivrana
