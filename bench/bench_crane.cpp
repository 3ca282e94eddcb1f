// Headless frame cost of the crane-truck test scene with the hook released and a crate on it.

#include "crane/CraneController.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/store/PrefsStore.h"

#include "../tests/support/LinkedResources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

// The game's resources with the test scene added.
fs::path SceneFolder() {
    // The process id keeps benchmarks running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kivrana-bench-crane-" + std::to_string(getpid()));
    // A leftover folder has to go first, because copy_file fails when its target already exists.
    fs::remove_all(dir);
    test::LinkResources(dir);
    fs::copy_file(fs::path(KIVRANA_RESOURCES_DIR) / "../tests/resources/crane/CraneTruckTest.json",
                  dir / "scenes/CraneTruckTest.json");
    return dir;
}

// Counts the engine's clock, not wall time, so it ends only because Frame moves realTime on. The
// 1e-9 absorbs rounding: a sum that stops at 2.9999999999 counts as 3.0 and costs no extra frame.
void RunFor(Engine& engine, double seconds) {
    double end = engine.GetClock().realTime + seconds;
    while (engine.GetClock().realTime + 1e-9 < end) {
        engine.Frame();
    }
}

// The frame after the release lets the scene see the key up before the next key goes down.
void Hold(Engine& engine, KeyCode key, double seconds) {
    engine.GetInput().SetKeyState(key, true);
    RunFor(engine, seconds);
    engine.GetInput().SetKeyState(key, false);
    engine.Frame();
}

// The crane set up on its jacks, hook released and lowered onto the crate, the crate captured and
// hanging; then every frame of the measurement swings it.
void BM_CraneTruckCapturedCargoFrame(benchmark::State& state) {
    fs::path dir = SceneFolder();
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        Engine::Options options;
        options.headless = true;
        options.resourcesDir = dir.string();
        Engine engine(options);
        Assets::SetResourcesDir(dir);
        engine.AddModule(std::make_unique<PhysicsModule>());
        engine.AddModule(std::make_unique<CanvasModule>());
        engine.AddModule(std::make_unique<AudioModule>(true));
        std::string error;
        if (!engine.LoadSceneNow("CraneTruckTest", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto* crane = GameObject::Find("CraneTruck")->GetComponent<CraneController>();
        auto* props = GameObject::Find("Crate")->GetComponent<Props>();
        GameObject::Find("Switches")->GetComponent<ONOFFTruckCrane>()->StartCrane();
        // Both controls are held together for the same 3 seconds, then let go before any key is
        // used.
        crane->Press(CraneController::kBeamsOut);
        crane->Press(CraneController::kJacksOut);
        RunFor(engine, 3.0);
        crane->Release(CraneController::kBeamsOut);
        crane->Release(CraneController::kJacksOut);
        // The 0.05 s holds act as taps, the longer ones as sustained moves. Their order and
        // lengths decide where the hook ends up, so a change to the scene or to the crane's speeds
        // can make the capture check below fail.
        Hold(engine, KeyCode::O, 0.05);
        Hold(engine, KeyCode::K, 0.05);
        Hold(engine, KeyCode::E, 7.5);
        Hold(engine, KeyCode::R, 2.5);
        // Control stays down across the next three holds, so Z, B and X are all read together with
        // it.
        engine.GetInput().SetKeyState(KeyCode::LeftControl, true);
        Hold(engine, KeyCode::Z, 3.0);
        Hold(engine, KeyCode::B, 0.05);
        Hold(engine, KeyCode::X, 2.0);
        engine.GetInput().SetKeyState(KeyCode::LeftControl, false);
        // The flag reads opposite to its name here: true means the crate is not on the hook, and
        // measuring would then time the wrong scene.
        if (props->cargoCapture_Bool) {
            state.SkipWithError("the crate was not captured");
            return;
        }
        engine.GetInput().SetKeyState(KeyCode::Q, true); // slewing keeps the load swinging
        std::vector<double> frames;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            engine.Frame();
            auto end = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            // Frames are kept in milliseconds for the median, while the benchmark expects seconds.
            state.SetIterationTime(frames.back() / 1000.0);
        }
        // A partial sort is enough to place the middle value: with 1200 frames that is index 600,
        // the upper of the two middle ones.
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
    }
    // The engine has already been destroyed at the end of the block, so nothing in it outlives the
    // store or the folder.
    PrefsStore::SetCurrent(nullptr);
    fs::remove_all(dir);
}
// The fixed count makes each run cover the same number of frames of the swing.
BENCHMARK(BM_CraneTruckCapturedCargoFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

} // namespace
} // namespace kivrana

BENCHMARK_MAIN();
