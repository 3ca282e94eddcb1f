/*
 * Resolves sound names to clips and plays them on pooled objects while the stored sound switch is
 * on. Creation settles which instance survives and finds the pool on the same object; the start
 * step then registers the scene's clips, which can be found by name from there on. Music is not
 * started here: its switch is stored and the current player is muted or unmuted.
 */
#include "sound/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"
#include "sound/BackgroundMusic.h"
#include "sound/ObjectPool.h"
#include "sound/SoundFx.h"

namespace kivrana {

Ref<SoundManager> SoundManager::instance;

void SoundManager::OnCreated() {
    if (instance && instance.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(GetGameObject());
    soundPool = GetGameObject()->GetComponent<ObjectPool>();
}

void SoundManager::Start() {
    // A duplicate waiting for its destruction registers nothing.
    if (instance.Get() == this) {
        AddSounds(sounds);
    }
}

void SoundManager::AddSounds(const std::vector<std::shared_ptr<AudioClip>>& soundsToAdd) {
    for (const auto& clip : soundsToAdd) {
        if (!clip) {
            continue;
        }
        // An emplace on a taken name changes nothing and reports false, which triggers the
        // warning.
        if (!nameToSound.emplace(clip->Name(), clip).second) {
            Log::Warning("SoundManager: a sound named \"" + clip->Name() + "\" is registered already");
        }
    }
}

void SoundManager::RemoveSounds(const std::vector<std::shared_ptr<AudioClip>>& soundsToAdd) {
    for (const auto& clip : soundsToAdd) {
        if (clip) {
            // Removal goes by name, and a name that is not registered is simply passed over.
            nameToSound.erase(clip->Name());
        }
    }
}

void SoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip, bool loop) {
    ObjectPool* pool = soundPool.Get();
    // Switch, clip and pool are checked before an object is taken, so a refused sound leaves the
    // pool untouched.
    if (PrefsStore::Current().Get(kSoundEnabledKey) != 1 || !clip || !pool) {
        return;
    }
    GameObject* fx = pool->GetObject();
    if (auto* sound = fx ? fx->GetComponent<SoundFx>() : nullptr) {
        sound->Play(clip, loop);
    }
}

void SoundManager::PlaySound(const std::string& soundName, bool loop) {
    auto it = nameToSound.find(soundName);
    // The lookup comes before the check of the sound switch, so an unknown name is logged even
    // with sound off.
    if (it == nameToSound.end()) {
        Log::Warning("SoundManager: no sound named \"" + soundName + "\"");
        return;
    }
    PlaySound(it->second, loop);
}

void SoundManager::SetSoundEnabled(bool soundEnabled) {
    // PlaySound reads this key on each call, so the change counts from the next effect on.
    PrefsStore::Current().Set(kSoundEnabledKey, soundEnabled ? 1 : 0);
}

void SoundManager::SetMusicEnabled(bool musicEnabled) {
    PrefsStore::Current().Set(kMusicEnabledKey, musicEnabled ? 1 : 0);
    // The music player reads the stored switch only when it starts, so one already running has to
    // be muted directly.
    MuteMusic(!musicEnabled);
}

void SoundManager::ToggleSound() {
    PrefsStore& store = PrefsStore::Current();
    // Flips 1 to 0 and 0 to 1, which relies on the store holding no other value.
    store.Set(kSoundEnabledKey, 1 - store.Get(kSoundEnabledKey));
}

void SoundManager::ToggleMusic() {
    PrefsStore& store = PrefsStore::Current();
    int32_t value = 1 - store.Get(kMusicEnabledKey);
    store.Set(kMusicEnabledKey, value);
    MuteMusic(value == 0);
}

void SoundManager::MuteMusic(bool muted) {
    // The scene's player may have removed itself as a duplicate: the surviving one is the music.
    BackgroundMusic* music = bgMusic ? bgMusic.Get() : BackgroundMusic::instance.Get();
    if (AudioSource* source = music ? music->audioSource.Get() : nullptr) {
        source->mute = muted;
    }
}

KIVRANA_COMPONENT(SoundManager) {
    KV_FIELD(sounds);
    KV_FIELD(bgMusic);
    KV_OP(SetSoundEnabled);
    KV_OP(SetMusicEnabled);
    KV_OP(ToggleSound);
    KV_OP(ToggleMusic);
}

} // namespace kivrana
