#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kivrana {

class BackgroundMusic;
class ObjectPool;

// The one sound service of the run: plays named effects through the pool on its own object and
// keeps the sound and music switches in the store. Kept across scene loads; a
// later copy removes itself.
class SoundManager : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> sounds;
    static Ref<SoundManager> instance;
    Ref<ObjectPool> soundPool;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> nameToSound;
    Ref<BackgroundMusic> bgMusic;

    void OnCreated() override;
    void Start() override;

    // A clip whose name is taken already is a configuration error: logged, the first one stays.
    void AddSounds(const std::vector<std::shared_ptr<AudioClip>>& soundsToAdd);
    void RemoveSounds(const std::vector<std::shared_ptr<AudioClip>>& soundsToAdd);
    void PlaySound(const std::shared_ptr<AudioClip>& clip, bool loop = false);
    // An unregistered name is a caller error: logged, nothing plays.
    void PlaySound(const std::string& soundName, bool loop = false);
    void SetSoundEnabled(bool soundEnabled);
    void SetMusicEnabled(bool musicEnabled);
    void ToggleSound();
    void ToggleMusic();

private:
    void MuteMusic(bool muted);
};

} // namespace kivrana
