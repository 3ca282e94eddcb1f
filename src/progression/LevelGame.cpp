/*
 * Sets up a scene from stored choices: it writes the rewards of three lines, swaps in the
 * free-ride objects if that key asks for them, and shows the group of a line whose key holds a
 * level. LevelSelectionSystem writes those keys before it loads the scene.
 */
#include "progression/LevelGame.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"

#include <string>

namespace kivrana {

void LevelGame::Start() {
    PrefsStore& store = PrefsStore::Current();
    // Stays hidden until TouchNextButton shows it.
    SetShown(DownPanel, false);
    store.Set(RewardKey(MachineLine::Crane), CraneLevelForReward);
    store.Set(RewardKey(MachineLine::Excavator), ExcavatorLevelForReward);
    store.Set(RewardKey(MachineLine::Forklift), ForkliftLevelForReward);
    if (store.Get(kFreeRideLevelKey) == kFreeRide) {
        SetShown(LevelsPanel, false);
        SetShown(FreeRideLevel, true);
        SetShown(FreeRideLevelsPanel, true);
    }
    // The free-ride branch does not return, so these checks run after it too. They do not exclude
    // each other either: two lines with keys in 1..20 would both show their groups.
    ShowSelected(MachineLine::Crane, CraneLevel, CraneDownPanel, CraneNextLevelButton);
    ShowSelected(MachineLine::Excavator, ExcavatorLevel, ExcavatorDownPanel, ExcavatorNextLevelButton);
    ShowSelected(MachineLine::Forklift, ForkliftLevel, ForkliftDownPanel, ForkliftNextLevelButton);
}

// With 7 stored, only slot 7 of both arrays and the next button are shown. A key outside 1..20,
// such as the 0 written when another line is chosen, matches no turn of the loop and changes
// nothing.
void LevelGame::ShowSelected(MachineLine line, const Levels& levels, const Levels& panels,
                             const Ref<GameObject>& nextButton) const {
    const std::string key = LevelKey(line);
    for (int n = 1; n <= 20; ++n) {
        if (PrefsStore::Current().Get(key) == n) {
            SetShown(levels[size_t(n)], true);
            SetShown(panels[size_t(n)], true);
            SetShown(nextButton, true);
        }
    }
}

void LevelGame::TouchNextButton() {
    SetShown(DownPanel, true);
}

KIVRANA_COMPONENT(LevelGame) {
    KV_FIELD(FreeRideLevelsPanel);
    KV_FIELD(LevelsPanel);
    KV_FIELD(DownPanel);
    type.FieldFamily("CraneDownPanel", &LevelGame::CraneDownPanel, 1, 20);
    type.FieldFamily("ExcavatorDownPanel", &LevelGame::ExcavatorDownPanel, 1, 20);
    type.FieldFamily("ForkliftDownPanel", &LevelGame::ForkliftDownPanel, 1, 20);
    KV_FIELD(FreeRideLevel);
    type.FieldFamily("CraneLevel", &LevelGame::CraneLevel, 1, 20);
    type.FieldFamily("ExcavatorLevel", &LevelGame::ExcavatorLevel, 1, 20);
    type.FieldFamily("ForkliftLevel", &LevelGame::ForkliftLevel, 1, 20);
    KV_FIELD(CraneLevelForReward);
    KV_FIELD(ExcavatorLevelForReward);
    KV_FIELD(ForkliftLevelForReward);
    KV_FIELD(CraneNextLevelButton);
    KV_FIELD(ExcavatorNextLevelButton);
    KV_FIELD(ForkliftNextLevelButton);
    KV_OP(TouchNextButton);
}

} // namespace kivrana
