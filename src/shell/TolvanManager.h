#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/CoinsSystem.h"
#include "shell/GameConfiguration.h"

#include <optional>

namespace kivrana {

// The app-wide manager: one per run, kept across scene loads; reads the game configuration and
// fills the persisted defaults that are still missing.
class TolvanManager : public Component {
public:
    static Ref<TolvanManager> instance;

    std::optional<GameConfiguration> gameConfig;
    Ref<CoinsSystem> coinsSystem;

    void OnCreated() override;
};

} // namespace kivrana
