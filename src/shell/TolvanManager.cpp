#include "shell/TolvanManager.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {

Ref<TolvanManager> TolvanManager::instance;

void TolvanManager::OnCreated() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        Destroy(GetGameObject());
    }
    DontDestroyOnLoad(GetGameObject());
    coinsSystem = GetGameObject()->GetComponent<CoinsSystem>();
    PrefsStore& store = PrefsStore::Current();
    // The quality the player chose in an earlier run; without a choice the engine's default holds.
    if (store.Has("quality_level")) {
        Engine::Current().SetQualityLevel(store.Get("quality_level"));
    }

    std::string text, problem;
    GameConfiguration config;
    if (!Assets::ReadTextResource("game_configuration", &text, &problem) ||
        !GameConfiguration::FromJson(text, &config, &problem)) {
        Log::Error("game_configuration: " + problem);
        return;
    }
    gameConfig = config;

    if (!store.Has("Coins")) {
        store.Set("Coins", gameConfig->initialCoins);
    }
    for (const char* key : {"sound_enabled", "music_enabled", "notifications_enabled"}) {
        if (!store.Has(key)) {
            store.Set(key, 1);
        }
    }
}

KIVRANA_COMPONENT(TolvanManager) {}

} // namespace kivrana
