/*
 * At start, stores the line's reward, then shows the level object, panel and next button for the
 * stored level.
 */
#include "progression/DemolitionShearLevelGame.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void DemolitionShearLevelGame::Start() {
    PrefsStore& store = PrefsStore::Current();
    // Written before the level check, so the reward is stored even when this line has no level
    // chosen.
    store.Set(RewardKey(MachineLine::DemolitionShear), DemolitionShearLevelForReward);
    const int level = store.Get(LevelKey(MachineLine::DemolitionShear));
    // Another line's level selection sets this key to 0, which ends here with nothing shown.
    if (level < 1 || level > 20) {
        return;
    }
    SetShown(DemolitionShearLevel[size_t(level)], true);
    SetShown(DemolitionShearDownPanel[size_t(level)], true);
    SetShown(DemolitionShearNextLevelButton, true);
}

KIVRANA_COMPONENT(DemolitionShearLevelGame) {
    type.FieldFamily("DemolitionShearLevel", &DemolitionShearLevelGame::DemolitionShearLevel, 1, 20);
    type.FieldFamily("DemolitionShearDownPanel", &DemolitionShearLevelGame::DemolitionShearDownPanel, 1, 20);
    KV_FIELD(DemolitionShearNextLevelButton);
    KV_FIELD(DemolitionShearLevelForReward);
}

} // namespace kivrana
