#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivrana {

struct TileScoreOverride {
    int32_t score = 0;
};

// The "game_configuration" text resource. Only initialCoins is used by the game.
struct GameConfiguration {
    int32_t maxLives = 0;
    int32_t timeToNextLife = 0;
    int32_t livesRefillCost = 0;
    int32_t initialCoins = 0;
    int32_t numExtraMoves = 0;
    int32_t extraMovesCost = 0;
    int32_t numExtraTime = 0;
    int32_t extraTimeCost = 0;
    int32_t defaultTileScore = 0;
    std::vector<TileScoreOverride> tileScoreOverrides;
    int32_t rewardedAdCoins = 0;

    // Strict: malformed JSON, an unknown member or a member of the wrong type is refused with
    // *problem naming the JSON path. Members left out keep their defaults.
    static bool FromJson(const std::string& text, GameConfiguration* out, std::string* problem);
};

} // namespace kivrana
