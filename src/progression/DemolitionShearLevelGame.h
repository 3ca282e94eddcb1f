#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>

namespace kivrana {

// Shows the demolition-shear level chosen through "DemolitionShearLevelAc" in the "Levels" scene,
// beside LevelGame, which knows only the other three lines. Pays nothing itself: that line's reward
// stays unset.
class DemolitionShearLevelGame : public Component {
public:
    using Levels = std::array<Ref<GameObject>, 21>; // index = level, 1..20

    Levels DemolitionShearLevel, DemolitionShearDownPanel;
    Ref<GameObject> DemolitionShearNextLevelButton;

    void Start() override;
};

} // namespace kivrana
