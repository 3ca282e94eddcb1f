/*
 * Passes presses of the sound and music buttons on to the shared SoundManager, which does the
 * switching.
 */
#include "ui/HomeScene.h"

#include "platform/core/Register.h"
#include "sound/SoundManager.h"

namespace kivrana {

void HomeScene::OnSoundButtonPressed() {
    // Without a manager the press does nothing.
    if (SoundManager* manager = SoundManager::instance.Get()) {
        manager->ToggleSound();
    }
}

void HomeScene::OnMusicButtonPressed() {
    if (SoundManager* manager = SoundManager::instance.Get()) {
        manager->ToggleMusic();
    }
}

KIVRANA_COMPONENT(HomeScene) {
    KV_OP(OnSoundButtonPressed);
    KV_OP(OnMusicButtonPressed);
    KV_OP(UpdateButtons);
}

} // namespace kivrana
