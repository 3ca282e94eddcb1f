/*
 * Parses the configuration text into a local object, matching each top-level member against a
 * table of integer slots and reading tileScoreOverrides on its own. The first problem ends the
 * parse with false and a message. The caller's object is assigned only after the whole document
 * has passed, so a refused text leaves it as it was.
 */
#include "shell/GameConfiguration.h"

#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace kivrana {
namespace {

using json = nlohmann::json;

// Writes *out only on success, so a refused value leaves the slot as it was.
bool ReadInt(const json& v, int32_t* out) {
    std::optional<int32_t> n = JsonText::Int32(v);
    if (n) {
        *out = *n;
    }
    return n.has_value();
}

} // namespace

bool GameConfiguration::FromJson(const std::string& text, GameConfiguration* out, std::string* problem) {
    json doc;
    if (!JsonText::Parse(text, &doc, problem)) {
        return false;
    }
    if (!doc.is_object()) {
        *problem = "expected a JSON object";
        return false;
    }
    GameConfiguration c;
    // A new integer setting needs a row here as well as its field; without the row its member is
    // refused as unknown. The pointers lead into c, so c must stay in place while the table is in
    // use.
    const std::pair<const char*, int32_t*> ints[] = {
        {"maxLives", &c.maxLives},
        {"timeToNextLife", &c.timeToNextLife},
        {"livesRefillCost", &c.livesRefillCost},
        {"initialCoins", &c.initialCoins},
        {"numExtraMoves", &c.numExtraMoves},
        {"extraMovesCost", &c.extraMovesCost},
        {"numExtraTime", &c.numExtraTime},
        {"extraTimeCost", &c.extraTimeCost},
        {"defaultTileScore", &c.defaultTileScore},
        {"rewardedAdCoins", &c.rewardedAdCoins},
    };
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "tileScoreOverrides") {
            if (!it->is_array()) {
                *problem = "/tileScoreOverrides: expected an array";
                return false;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                const json& o = (*it)[i];
                // Overrides are counted from zero: a member "x" in the second one is reported
                // under "/tileScoreOverrides/1/x".
                std::string path = "/tileScoreOverrides/" + std::to_string(i);
                // An empty object passes the checks and adds an override with score 0.
                TileScoreOverride t;
                if (!o.is_object()) {
                    *problem = path + ": expected an object";
                    return false;
                }
                for (auto m = o.begin(); m != o.end(); ++m) {
                    if (m.key() != "score") {
                        *problem = path + "/" + JsonText::Token(m.key()) + ": unknown member";
                        return false;
                    }
                    if (!ReadInt(*m, &t.score)) {
                        *problem = path + "/score: expected a 32-bit integer";
                        return false;
                    }
                }
                c.tileScoreOverrides.push_back(t);
            }
            continue;
        }
        bool known = false;
        for (auto& [name, slot] : ints) {
            if (key == name) {
                known = true;
                if (!ReadInt(*it, slot)) {
                    *problem = "/" + key + ": expected a 32-bit integer";
                    return false;
                }
            }
        }
        if (!known) {
            *problem = "/" + JsonText::Token(key) + ": unknown member";
            return false;
        }
    }
    *out = std::move(c);
    return true;
}

} // namespace kivrana
