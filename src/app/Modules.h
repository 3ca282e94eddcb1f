#pragma once

#include <filesystem>

namespace kivrana {

class Engine;
struct AdsSettings;

// The engine modules every run of the game has: physics, screen UI, audio and the ad network.
// The window is added on top when the run is not headless.
void AddGameModules(Engine& engine, bool headless, const AdsSettings& ads,
                    const std::filesystem::path& dataDir = {});

} // namespace kivrana
