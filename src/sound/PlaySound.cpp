/*
 * Forwards a sound name to the sound manager to play once, and does nothing without a manager.
 */
#include "sound/PlaySound.h"

#include "platform/core/Register.h"
#include "sound/SoundManager.h"

namespace kivrana {

void PlaySound::Play(std::string soundName) {
    if (SoundManager* manager = SoundManager::instance.Get()) {
        manager->PlaySound(soundName, false);
    }
}

KIVRANA_COMPONENT(PlaySound) {
    KV_OP(Play);
}

} // namespace kivrana
