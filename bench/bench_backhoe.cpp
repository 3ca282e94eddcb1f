// Headless frame cost of the backhoe loader's test scene with every hold flag set: the front
// loader and the whole digging arm move every frame on a machine standing on its wheels.

#include "platform/canvas/HoldButton.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

// The game's resources beside the test scene, which lives with the tests.
fs::path ResourcesWithTestScene() {
    fs::path dir = fs::temp_directory_path() / ("kivrana-bench-backhoe-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(KIVRANA_RESOURCES_DIR)) {
        if (entry.path().filename() != "scenes") {
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        }
    }
    fs::copy_file(fs::path(KIVRANA_RESOURCES_DIR) / "../tests/scenarios/machines/BackhoeTest.json",
                  dir / "scenes/BackhoeTest.json");
    return dir;
}

void BM_BackhoeFrameAllHoldFlags(benchmark::State& state) {
    fs::path dir = ResourcesWithTestScene();
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        Engine::Options options;
        options.headless = true;
        options.resourcesDir = dir;
        Engine engine(options);
        Assets::SetResourcesDir(dir);
        engine.AddModule(std::make_unique<PhysicsModule>());
        std::string error;
        if (!engine.LoadSceneNow("BackhoeTest", &error)) {
            state.SkipWithError(error.c_str());
        } else {
            engine.Frame();
            ForEachInTree(GameObject::Find("DownPanel"), [](GameObject* o) {
                if (auto* b = o->GetComponent<HoldButton>()) {
                    InvokeAll(b->onPress);
                }
            });
            for (auto _ : state) {
                engine.Frame();
            }
        }
    }
    PrefsStore::SetCurrent(nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_BackhoeFrameAllHoldFlags)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace kivrana

BENCHMARK_MAIN();
