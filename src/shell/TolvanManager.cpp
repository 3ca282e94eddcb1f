/*
 * Prepares the run when the manager is created: it registers the instance, restores the stored
 * quality level, reads the game configuration and fills in missing preferences. The order matters,
 * because a configuration that cannot be read ends the setup before the coin and switch defaults
 * are written.
 */
#include "shell/TolvanManager.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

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
    if (store.Has(kQualityLevelKey)) {
        Engine::Current().SetQualityLevel(store.Get(kQualityLevelKey));
    }

    std::string text, problem;
    GameConfiguration config;
    // Parsing is tried only after the text was read, so the log line reports the step that failed.
    if (!Assets::ReadTextResource("game_configuration", &text, &problem) ||
        !GameConfiguration::FromJson(text, &config, &problem)) {
        Log::Error("game_configuration: " + problem);
        return;
    }
    gameConfig = config;

    // Tests for the key and not for its value, so a balance spent down to 0 is not topped up
    // again.
    if (!store.Has(kCoinsKey)) {
        store.Set(kCoinsKey, gameConfig->initialCoins);
    }
    for (std::string_view key : {kSoundEnabledKey, kMusicEnabledKey, kNotificationsEnabledKey}) {
        if (!store.Has(key)) {
            store.Set(key, 1);
        }
    }
}

KIVRANA_COMPONENT(TolvanManager) {}

} // namespace kivrana
