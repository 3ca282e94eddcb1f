// Headless frame cost of the backhoe loader's test scene: with every hold flag set (the front loader
// and the whole digging arm move every frame on a machine standing on its wheels), and with its
// orbit camera at rest or pressed into the ground.

#include "platform/canvas/HoldButton.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/store/PrefsStore.h"

#include "../tests/support/LinkedResources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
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
    test::LinkResources(dir);
    fs::copy_file(fs::path(KIVRANA_RESOURCES_DIR) / "../tests/scenarios/machines/BackhoeTest.json",
                  dir / "scenes/BackhoeTest.json");
    return dir;
}

// Frames of the test scene after its first: `prepare` runs once before them, `eachFrame` before each.
void RunBackhoeScene(benchmark::State& state, const std::function<void(Engine&)>& prepare,
                     const std::function<void(Engine&)>& eachFrame) {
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
            prepare(engine);
            for (auto _ : state) {
                eachFrame(engine);
                engine.Frame();
            }
        }
    }
    PrefsStore::SetCurrent(nullptr);
    fs::remove_all(dir);
}

void BM_BackhoeFrameAllHoldFlags(benchmark::State& state) {
    RunBackhoeScene(
        state,
        [](Engine&) {
            ForEachInTree(GameObject::Find("DownPanel"), [](GameObject* o) {
                if (auto* b = o->GetComponent<HoldButton>()) {
                    InvokeAll(b->onPress);
                }
            });
        },
        [](Engine&) {});
}
BENCHMARK(BM_BackhoeFrameAllHoldFlags)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The orbit camera left alone, and dragged up hard every frame: it then tries pitch after pitch
// from the lowest up until it stands clear of the ground (the dearest case of its placement).
void BM_BackhoeFrameCameraAtRest(benchmark::State& state) {
    RunBackhoeScene(
        state, [](Engine&) {}, [](Engine&) {});
}
void BM_BackhoeFrameCameraDraggedIntoTheGround(benchmark::State& state) {
    RunBackhoeScene(
        state, [](Engine&) {}, [](Engine& engine) { engine.GetInput().AddMouseDelta(0, 20); });
}
BENCHMARK(BM_BackhoeFrameCameraAtRest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BackhoeFrameCameraDraggedIntoTheGround)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace kivrana

BENCHMARK_MAIN();
