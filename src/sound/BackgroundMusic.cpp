/*
 * Settles on creation which music player survives, then starts that one with the stored music
 * switch applied.
 */
#include "sound/BackgroundMusic.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

Ref<BackgroundMusic> BackgroundMusic::instance;

void BackgroundMusic::OnCreated() {
    if (instance && instance.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(GetGameObject());
    audioSource = GetGameObject()->GetComponent<AudioSource>();
}

void BackgroundMusic::Start() {
    AudioSource* source = audioSource.Get();
    // A duplicate marked for destruction must not start a second track.
    if (instance.Get() != this || !source) {
        return;
    }
    // A missing key counts as switched on. Muted music is still started, so clearing mute later is
    // enough to hear it.
    source->mute = PrefsStore::Current().Get(kMusicEnabledKey, 1) == 0;
    source->Play();
}

KIVRANA_COMPONENT(BackgroundMusic) {
    KV_FIELD(audioSource);
}

} // namespace kivrana
