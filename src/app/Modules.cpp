/*
 * Gives the engine its physics, canvas and audio modules, then installs the simulated ad network
 * on it. The headless flag goes to the audio module alone; Play adds the window itself, after this
 * call.
 */
#include "app/Modules.h"

#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Settings.h"
#include "platform/services/ads/SimulatedAdNetwork.h"

#include <memory>

namespace kivrana {

void AddGameModules(Engine& engine, bool headless, const AdsSettings& ads,
                    const std::filesystem::path& dataDir) {
    engine.AddModule(std::make_unique<PhysicsModule>());
    engine.AddModule(std::make_unique<CanvasModule>());
    engine.AddModule(std::make_unique<AudioModule>(headless));
    SimulatedAdNetwork::InstallDesktop(engine, ads, dataDir);
}

} // namespace kivrana
