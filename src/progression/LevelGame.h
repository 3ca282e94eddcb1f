#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/PrefsKeys.h"

#include <array>
#include <cstdint>

namespace kivrana {

// The set-up of the "Levels" scene: writes the line rewards and shows the chosen level's group.
class LevelGame : public Component {
public:
    using Levels = std::array<Ref<GameObject>, 21>; // index = level, 1..20

    Ref<GameObject> FreeRideLevelsPanel;
    Ref<GameObject> LevelsPanel;
    Ref<GameObject> DownPanel;
    Levels CraneDownPanel, ExcavatorDownPanel, ForkliftDownPanel;
    Ref<GameObject> FreeRideLevel;
    Levels CraneLevel, ExcavatorLevel, ForkliftLevel;
    int32_t CraneLevelForReward = 0; // coins
    int32_t ExcavatorLevelForReward = 0;
    int32_t ForkliftLevelForReward = 0;
    Ref<GameObject> CraneNextLevelButton, ExcavatorNextLevelButton, ForkliftNextLevelButton;

    void Start() override;
    void TouchNextButton();

private:
    void ShowSelected(MachineLine line, const Levels& levels, const Levels& panels,
                      const Ref<GameObject>& nextButton) const;
};

} // namespace kivrana
