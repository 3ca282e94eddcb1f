#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>
#include <cstdint>

namespace kivrana {

// Shows the demolition-shear level the line's level key chose in the "Levels" scene, beside
// LevelGame, which knows only the other three lines, and stores that line's reward.
class DemolitionShearLevelGame : public Component {
public:
    using Levels = std::array<Ref<GameObject>, 21>; // index = level, 1..20

    Levels DemolitionShearLevel, DemolitionShearDownPanel;
    Ref<GameObject> DemolitionShearNextLevelButton;
    int32_t DemolitionShearLevelForReward = 0; // coins

    void Start() override;
};

} // namespace kivrana
