/*
 * Declares a level menu whose machine line is fixed at construction by one of four final classes.
 * The line selects the preference keys, while the scene references, buttons and timed sequences
 * are shared.
 */
#pragma once

#include "ads/InterstitialAds.h"
#include "ads/RewardAds.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/PrefsKeys.h"

#include <array>

namespace kivrana {

// The level selection of one machine line; the four line components differ only in their line.
class LevelSelectionSystem : public Component {
public:
    // How long the loading text stays up after a level is chosen; two shorter waits follow before
    // the scene loads.
    static constexpr float kLevelStartWait = 2.14f;
    // The same for the skip path, where two waits of 0.35 follow before the reward ad.
    static constexpr float kSkipFirstWait = 2.64f;

    std::array<Ref<GameObject>, 21> LockIcon; // index = level, 2..20
    Ref<GameObject> Back;
    Ref<GameObject> LoadingText;
    Ref<GameObject> WaitText;
    Ref<GameObject> ScrollArea;
    Ref<InterstitialAds> Reklam1;
    Ref<RewardAds> Reklam2;
    Ref<GameObject> SkipNextLevel;

    void Start() override;
    void LevelButton(int level);
    void BackButton();
    void SkipNextLevelButton();
    // Expects the level to be stored already, as LevelButton does: it resets the other lines' keys
    // and does not write its own.
    Sequence OyunBaslasin();
    Sequence SkipNextLevelOyunBaslasin();

protected:
    explicit LevelSelectionSystem(MachineLine line) : line_(line) {}

private:
    void ShowMenuButtons(bool shown);
    MachineLine line_;
};

class CraneLevelSystem final : public LevelSelectionSystem {
public:
    CraneLevelSystem() : LevelSelectionSystem(MachineLine::Crane) {}
};

class ExcavatorLevelSystem final : public LevelSelectionSystem {
public:
    ExcavatorLevelSystem() : LevelSelectionSystem(MachineLine::Excavator) {}
};

class ForkliftLevelSystem final : public LevelSelectionSystem {
public:
    ForkliftLevelSystem() : LevelSelectionSystem(MachineLine::Forklift) {}
};

class DemolitionShearLevelSystem final : public LevelSelectionSystem {
public:
    DemolitionShearLevelSystem() : LevelSelectionSystem(MachineLine::DemolitionShear) {}
};

} // namespace kivrana
