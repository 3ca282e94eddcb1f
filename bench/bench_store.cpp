/*
 * Times PrefsStore from its callers' side: reads of present and absent keys in memory, saves of
 * ten changed keys with and without background writing, and the opening of a filled file. The
 * benchmarks fill their stores from one shared key list before the timed loop, so the fill stays
 * out of the results. Those that need a file declare a TempStoreDir ahead of the store, so the
 * store is destroyed before its folder is removed.
 */
#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kivrana::PrefsStore;

// The game's kind of key names, padded to 200 keys to leave room for the catalogue to grow.
std::vector<std::string> CatalogueKeys() {
    std::vector<std::string> keys;
    for (const char* line : {"Crane", "Excavator", "Forklift", "DemolitionShear"}) {
        for (int n = 1; n <= 20; ++n) {
            keys.push_back(std::string(line) + "Level" + std::to_string(n) + "durumu");
        }
        for (const char* suffix : {"LevelAc", "LevelForReward", "SkipNextLevel", "durumu", "Color"}) {
            keys.push_back(std::string(line) + suffix);
        }
        for (int k = 1; k <= 6; ++k) {
            keys.push_back(std::string(line) + "Color" + std::to_string(k) + "Open");
        }
    }
    for (const char* key :
         {"Coins", "gameOpenCounter", "remindRating", "isAppRated", "sound_enabled", "music_enabled",
          "notifications_enabled", "FreeRideLevelAc", "AracSecimi", "sayi"}) {
        keys.push_back(key);
    }
    // The names above come to 134 (4 lines of 31 keys, plus 10), so n runs from 0 to 65. Once the
    // names above reach 200 this loop adds nothing, and the list simply grows longer.
    for (int n = 0; keys.size() < 200; ++n) {
        keys.push_back("ChangeColorMachine" + std::to_string(n) + "MaterialUpdate");
    }
    return keys;
}

class TempStoreDir {
public:
    // The process id keeps two runs at the same time apart, and the first remove_all clears what
    // an earlier process with the same id left behind. Within one process the path is the same for
    // each instance, so two must not be alive together.
    TempStoreDir()
        : path_(fs::temp_directory_path() / ("kivrana-bench-store-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempStoreDir() {
        // The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.sqlite3"; }

private:
    fs::path path_;
};

void BM_Get(benchmark::State& state) {
    const std::vector<std::string> keys = CatalogueKeys();
    // The views point into the strings of keys, so keys must stay alive and unchanged. Building
    // them here keeps the conversion from string out of the timed loop.
    std::vector<std::string_view> views(keys.begin(), keys.end());
    auto store = PrefsStore::InMemory();
    for (size_t i = 0; i < keys.size(); ++i) {
        store->Set(keys[i], int32_t(i));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->Get(views[i]));
        // Steps through the keys in turn and wraps without a division: with 200 keys, index 199 is
        // followed by 0.
        i = i + 1 == views.size() ? 0 : i + 1;
    }
    state.counters["keys"] = double(keys.size());
}
BENCHMARK(BM_Get)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GetAbsent(benchmark::State& state) {
    const std::vector<std::string> keys = CatalogueKeys();
    auto store = PrefsStore::InMemory();
    for (const std::string& key : keys) {
        store->Set(key, 1);
    }
    for (auto _ : state) {
        // The catalogue's levels stop at 20, so this key is never found although it shares its
        // beginning with stored ones.
        benchmark::DoNotOptimize(store->Get("CraneLevel21durumu", -1));
    }
}
BENCHMARK(BM_GetAbsent)->Repetitions(9)->ReportAggregatesOnly(true);

// Ten changed keys in one durable commit, on a store file holding the whole catalogue.
void BM_SaveTenChanged(benchmark::State& state) {
    TempStoreDir dir;
    const std::vector<std::string> keys = CatalogueKeys();
    std::string error;
    auto store = PrefsStore::Open(dir.File(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Every key is stored and saved once before timing, so the loop changes existing keys and adds
    // none.
    for (const std::string& key : keys) {
        store->Set(key, 0);
    }
    store->Save();
    int32_t value = 0;
    size_t next = 0;
    for (auto _ : state) {
        // A new value in each iteration makes each Set a real change. With 200 keys a key comes
        // round every 20 iterations, by which time value is 20 higher than what it holds.
        ++value;
        for (int n = 0; n < 10; ++n) {
            store->Set(keys[next], value);
            next = next + 1 == keys.size() ? 0 : next + 1;
        }
        store->Save();
    }
}
BENCHMARK(BM_SaveTenChanged)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same save points with the commits on the store's thread: what the game thread spends on each.
void BM_SaveTenChangedInTheBackground(benchmark::State& state) {
    TempStoreDir dir;
    const std::vector<std::string> keys = CatalogueKeys();
    std::string error;
    auto store = PrefsStore::Open(dir.File(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    store->WriteInBackground();
    for (const std::string& key : keys) {
        store->Set(key, 0);
    }
    store->Save();
    store->Flush();
    int32_t value = 0;
    size_t next = 0;
    for (auto _ : state) {
        ++value;
        for (int n = 0; n < 10; ++n) {
            store->Set(keys[next], value);
            next = next + 1 == keys.size() ? 0 : next + 1;
        }
        store->Save();
    }
    // Outside the loop, so the timings hold only the Set and Save calls.
    store->Flush();
}
BENCHMARK(BM_SaveTenChangedInTheBackground)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Open(benchmark::State& state) {
    TempStoreDir dir;
    {
        // The inner scope destroys this store before the first timed Open.
        auto store = PrefsStore::Open(dir.File(), nullptr);
        if (!store) {
            state.SkipWithError("cannot create the store");
            return;
        }
        for (const std::string& key : CatalogueKeys()) {
            store->Set(key, 1);
        }
    }
    for (auto _ : state) {
        // The returned store is a temporary that dies at the end of the statement, so each
        // iteration times closing as well as opening.
        benchmark::DoNotOptimize(PrefsStore::Open(dir.File(), nullptr));
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
