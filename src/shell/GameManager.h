#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class RateGame;

// Counts the game's openings in the store and hands the count to the rating window.
class GameManager : public Component {
public:
    Ref<RateGame> rateGame;

    void Start() override;
};

} // namespace kivrana
