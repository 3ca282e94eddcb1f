#pragma once

#include "platform/store/StoreWriter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kivrana {

// Named 32-bit integers the game keeps between runs. Reads are served from memory; writes stay in
// memory until Save(). Used from the game thread only (a store writing in the background commits
// on a thread of its own).
class PrefsStore {
public:
    // Opens or creates the store file; its folder must exist. A file that is not a readable store
    // is renamed aside (e.g. "prefs.sqlite3.unreadable-<unix time>", its -wal and -shm with it)
    // with one Log::Warning line naming both paths, and a fresh store is created. Returns nullptr
    // only if even a fresh store cannot be created (or the file is locked by another process), and
    // then sets *error, when given, to a one-line message naming the path.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string* error);
    // A store kept only in memory (tests, tools). Save() only forgets the pending changes.
    static std::unique_ptr<PrefsStore> InMemory();
    // Saves pending changes, so that a store closed normally loses nothing.
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t Get(std::string_view key) const; // 0 when absent
    int32_t Get(std::string_view key, int32_t fallback) const;
    void Set(std::string_view key, int32_t value);
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    // Commits every pending write and delete in one durable transaction. A failed commit is
    // logged and its changes stay pending for the next Save().
    void Save();
    // From now on Save() hands its changes to a thread of the store's own and returns at once, so
    // that a save point costs the frame nothing of the disk's time; Flush() waits for it. Without
    // threads (the browser), or in memory, saves stay as they are.
    void WriteInBackground();
    // Returns once every save handed over has been committed or has failed.
    void Flush();
    bool HasPendingChanges() const;
    // Called after each Save() (or Flush(), when writing in the background) that committed changes
    // to the file (the browser then copies it to lasting storage).
    std::function<void()> onSaved;
    // Why the last Save() could not write ("database or disk is full"); empty once nothing that
    // was saved is still pending.
    std::string SaveFailure() const { return writer_ ? writer_->Failure() : saveFailure_; }
    // Every key with its value, sorted by key (for --dump-prefs).
    std::vector<std::pair<std::string, int32_t>> All() const;

    // The store the game reads and writes; set by the engine at start-up (tests set their own).
    static PrefsStore& Current(); // aborts with a clear message if none is set
    static PrefsStore* CurrentOrNull();
    static void SetCurrent(PrefsStore* store);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using ValueMap = std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    PrefsStore(sqlite3* db, std::string path, ValueMap values);
    std::vector<StoreChange> PendingChanges() const;
    bool Commit(const std::vector<StoreChange>& changes, std::string* failure);
    void TellSaved();

    sqlite3* db_ = nullptr; // null for an in-memory store
    std::string path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    ValueMap values_;
    KeySet pending_; // keys set or deleted since the last save
    std::string saveFailure_;
    std::unique_ptr<StoreWriter> writer_; // when writing in the background
    uint64_t toldCommits_ = 0;            // the writer's commits onSaved has heard of
};

} // namespace kivrana
