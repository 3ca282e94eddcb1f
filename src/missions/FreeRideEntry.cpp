/*
 * Shows the coin balance and plays the timed texts that lead from a free-ride button to the scene
 * given to the constructor.
 */
#include "missions/FreeRideEntry.h"

#include "missions/SceneObjects.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

#include <string>

namespace kivrana {

void FreeRideEntry::Start() {
    if (Text* label = CoinMiktari.Get()) {
        label->SetText(std::to_string(PrefsStore::Current().Get(kCoinsKey)));
    }
}

// Takes about 3.2 s of waits (2.64 + 0.35 + 0.21) before the load. The level keys are cleared
// ahead of the first wait, so they are already 0 when the new scene starts.
Sequence FreeRideEntry::FreeRideBaslasin() {
    if (clearsLineLevelKeys_) {
        for (MachineLine line : kMachineLines) {
            PrefsStore::Current().Set(LevelKey(line), 0);
        }
    }
    missions::Show(PanelButtons, false);
    missions::Show(LoadingText, true);
    co_await WaitRealtime(2.64f);
    missions::Show(LoadingText, false);
    co_await WaitRealtime(0.35f);
    missions::Show(WaitText, true);
    co_await WaitRealtime(0.21f);
    SceneManager::LoadScene(sceneToLoad_);
}

} // namespace kivrana
