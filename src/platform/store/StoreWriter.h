#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kivrana {

// One change of a save: a key's new value, or (none) its deletion.
struct StoreChange {
    std::string key;
    std::optional<int32_t> value;
};

// The thread that commits a store's saves, so that the game thread hands them over and goes on
// with its frame. What is handed over while a commit runs goes into the next one; a commit that
// fails keeps its changes and tries them again, before newer ones, at the next hand-over.
class StoreWriter {
public:
    // Writes the changes in order in one durable transaction; false with *failure saying why.
    using Commit = std::function<bool(const std::vector<StoreChange>&, std::string* failure)>;

    explicit StoreWriter(Commit commit);
    // Writes what was handed over, then stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues changes for the thread (none: only the kept ones again).
    void Hand(std::vector<StoreChange> changes);
    // Returns once everything handed over has been tried.
    void Wait();
    // Something handed over is unwritten: queued, being written, or kept after a failure.
    bool Busy() const;
    // Why the last commit failed; empty once one succeeds.
    std::string Failure() const;
    // How many commits have succeeded.
    uint64_t Commits() const;

private:
    void Run();

    Commit commit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<StoreChange> queued_, kept_;
    bool due_ = false;     // a hand-over waits for the thread
    bool writing_ = false; // the thread is in a commit
    bool stop_ = false;
    std::string failure_;
    uint64_t commits_ = 0;
    std::thread thread_;
};

} // namespace kivrana
