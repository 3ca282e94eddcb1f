// Headless frame cost of the "Menu" scene with the game's modules, and process start to first frame.

#include "app/Modules.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/services/Settings.h"
#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kivrana {
namespace {

// The inner block ends the engine's life before the store is unset and freed.
void BM_MenuFrameHeadless(benchmark::State& state) {
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        Engine::Options options;
        options.headless = true;
        Engine engine(options);
        AddGameModules(engine, true, AdsSettings{});
        std::string error;
        if (!engine.LoadSceneNow("Menu", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The first frame after loading is left untimed, so the loop measures later frames only.
        engine.Frame();
        for (auto _ : state) {
            engine.Frame();
        }
    }
    PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_MenuFrameHeadless);

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kivrana-bench-" + std::to_string(getpid()));
    // Output is discarded, and every launch shares one data folder, so later launches find
    // whatever the first one left there.
    std::string command = std::string(KIVRANA_BINARY) + " --headless --frames 1 --data-dir " + dir.string() +
                          " > /dev/null 2>&1";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The call blocks until the process exits, so the time covers the shell, startup, one
        // frame and shutdown.
        int rc = std::system(command.c_str());
        auto end = std::chrono::steady_clock::now();
        if (rc != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        // Manual time is given in seconds; the report converts it to milliseconds.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove_all(dir);
}
// A fixed count of 20 launches keeps the run from being repeated to reach a minimum time.
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace kivrana

BENCHMARK_MAIN();
