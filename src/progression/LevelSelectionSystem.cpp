/*
 * Runs the level menu of one machine line. Start sets the locks from the stored open flags; a
 * level button stores the choice and starts a timed sequence that clears competing choices, asks
 * for an interstitial and loads the level scene. The skip button stores a flag and starts another
 * sequence, which asks for a reward ad and then brings the menu back.
 */
#include "progression/LevelSelectionSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void LevelSelectionSystem::Start() {
    PrefsStore& store = PrefsStore::Current();
    // The skip button is offered once level 4 is open.
    SetShown(SkipNextLevel, store.Get(LevelOpenKey(line_, 4), 0) == 1);
    store.Set(LevelOpenKey(line_, 1), 1);
    for (int n = 2; n <= 20; ++n) {
        SetShown(LockIcon[size_t(n)], store.Get(LevelOpenKey(line_, n), 0) == 0);
    }
}

void LevelSelectionSystem::LevelButton(int level) {
    PrefsStore& store = PrefsStore::Current();
    // Level 1 passes without a look at its flag; a locked level returns before anything is stored
    // or started.
    if (level != 1 && store.Get(LevelOpenKey(line_, level), 0) == 0) {
        return;
    }
    store.Set(LevelKey(line_), level);
    StartSequence(OyunBaslasin());
}

void LevelSelectionSystem::BackButton() {
    SceneManager::LoadScene("Menu");
}

void LevelSelectionSystem::SkipNextLevelButton() {
    // Stored before the sequence starts, so the flag is already set when the reward ad is asked
    // for.
    PrefsStore::Current().Set(SkipKey(line_), 1);
    StartSequence(SkipNextLevelOyunBaslasin());
}

void LevelSelectionSystem::ShowMenuButtons(bool shown) {
    SetShown(Back, shown);
    SetShown(SkipNextLevel, shown);
    SetShown(ScrollArea, shown);
}

Sequence LevelSelectionSystem::OyunBaslasin() {
    PrefsStore& store = PrefsStore::Current();
    // LevelGame shows a group for each line whose key is in 1..20, so the other lines are set to 0
    // and only the level stored by LevelButton remains.
    for (MachineLine other : kMachineLines) {
        if (other != line_) {
            store.Set(LevelKey(other), 0);
        }
    }
    store.Set(kFreeRideLevelKey, 0);
    ShowMenuButtons(false);
    SetShown(LoadingText, true);
    // Without an ad component the waits and the scene load still go ahead.
    if (InterstitialAds* ads = Reklam1.Get()) {
        ads->ReklamAc(true);
    }
    // The three waits add up to 2.7 (2.14 + 0.35 + 0.21) before the scene loads.
    co_await WaitRealtime(kLevelStartWait);
    SetShown(LoadingText, false);
    co_await WaitRealtime(0.35f);
    SetShown(WaitText, true);
    co_await WaitRealtime(0.21f);
    SceneManager::LoadScene("Levels");
}

Sequence LevelSelectionSystem::SkipNextLevelOyunBaslasin() {
    ShowMenuButtons(false);
    SetShown(LoadingText, true);
    co_await WaitRealtime(kSkipFirstWait);
    SetShown(LoadingText, false);
    co_await WaitRealtime(0.35f);
    SetShown(WaitText, true);
    co_await WaitRealtime(0.35f);
    if (RewardAds* ads = Reklam2.Get()) {
        ads->RewardReklamGoster();
    }
    // The menu returns after this fixed wait, not on an answer from the ad.
    co_await WaitRealtime(5.25f);
    SetShown(WaitText, false);
    ShowMenuButtons(true);
}

namespace {

// Members of the shared base seen as members of the registered line type.
template <class T, class M> M T::*As(M LevelSelectionSystem::*member) {
    // C++ converts a pointer to a base member into one of a derived class implicitly, so no cast
    // is needed here.
    return member;
}

template <class T> void DescribeLevelSystem(TypeBuilder<T>& type) {
    type.FieldFamily("LockIcon", As<T>(&LevelSelectionSystem::LockIcon), 2, 20);
    type.Field("Back", As<T>(&LevelSelectionSystem::Back));
    type.Field("LoadingText", As<T>(&LevelSelectionSystem::LoadingText));
    type.Field("WaitText", As<T>(&LevelSelectionSystem::WaitText));
    type.Field("ScrollArea", As<T>(&LevelSelectionSystem::ScrollArea));
    type.Field("Reklam1", As<T>(&LevelSelectionSystem::Reklam1));
    type.Field("Reklam2", As<T>(&LevelSelectionSystem::Reklam2));
    type.Field("SkipNextLevel", As<T>(&LevelSelectionSystem::SkipNextLevel));
    // LevelButton checks the open flag but not the range, so these bounds are what limit the level
    // number.
    type.OpFamily("Level", "Button", 1, 20,
                  static_cast<void (T::*)(int)>(&LevelSelectionSystem::LevelButton));
    type.Op("BackButton", static_cast<void (T::*)()>(&LevelSelectionSystem::BackButton));
    type.Op("SkipNextLevelButton", static_cast<void (T::*)()>(&LevelSelectionSystem::SkipNextLevelButton));
}

} // namespace

KIVRANA_COMPONENT(CraneLevelSystem) {
    DescribeLevelSystem(type);
}
KIVRANA_COMPONENT(ExcavatorLevelSystem) {
    DescribeLevelSystem(type);
}
KIVRANA_COMPONENT(ForkliftLevelSystem) {
    DescribeLevelSystem(type);
}
KIVRANA_COMPONENT(DemolitionShearLevelSystem) {
    DescribeLevelSystem(type);
}

} // namespace kivrana
