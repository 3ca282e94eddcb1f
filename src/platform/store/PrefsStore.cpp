/*
 * Keeps 32-bit integer preferences in memory and mirrors them to an SQLite file. Open checks the
 * file and reads its rows into a map; a damaged or foreign file is moved aside and a fresh one
 * started. After that, reads come from the map, while Set and Delete change it and note the key as
 * pending. Save turns the pending keys into changes and commits them in one transaction, on the
 * caller's thread or, after WriteInBackground, on a writer's. The destructor saves, then stops the
 * writer before it finalizes the statements.
 */
#include "platform/store/PrefsStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>
#include <system_error>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

// STRICT keeps a value of another type from ever being written by us; Load still checks rows
// because the file may have been made by something else.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                     "value INTEGER NOT NULL) STRICT, WITHOUT ROWID";
// Prepared once in Open and reused for each change. The key is ?1 here and in kErase, so Commit
// binds it the same way for both.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
// Another process holding the write lock gets this long before a save gives up.
constexpr int kBusyTimeoutMs = 2000;

// Returns a reference, so the same function serves to read the pointer and to replace it.
PrefsStore*& CurrentSlot() {
    static PrefsStore* current = nullptr;
    return current;
}

// Owns the handle while Open can still fail; Release hands it over once a store exists to close
// it.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }
    void Close() {
        // SQLite ignores a null handle here, so Close may run before any open, or again from the
        // destructor.
        sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

// Finalizes on every way out of a function. After a failed prepare stmt is null, which
// sqlite3_finalize accepts; the result code goes to *rc because a constructor cannot return it.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit Statement(sqlite3* db, const char* sql, int* rc) {
        *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
};

// Unreadable condemns the file's content and makes Open move it aside. Failed leaves the file
// where it is and makes Open report the reason.
enum class Outcome { Loaded, Unreadable, Failed };

struct LoadResult {
    // Starts as Failed, so a result that nobody marks as loaded counts as a failure.
    Outcome outcome = Outcome::Failed;
    std::string reason;
    std::vector<std::pair<std::string, int32_t>> rows;
};

// Damage in the file itself, as opposed to locks, permissions or I/O that may pass.
bool IsContentError(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

LoadResult Fail(sqlite3* db, int rc) {
    LoadResult result;
    result.outcome = IsContentError(rc) ? Outcome::Unreadable : Outcome::Failed;
    // The handle can be null when the open itself failed; the text then comes from the code alone.
    result.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return result;
}

LoadResult Unreadable(std::string reason) {
    LoadResult result;
    result.outcome = Outcome::Unreadable;
    result.reason = std::move(reason);
    return result;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // Fetched before the byte count, because this call may convert the value and the count must be
    // that of the converted text. An SQL NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Compares without regard to case. The casts are needed because tolower is undefined for negative
// char values, and the four-iterator equal makes words of different length unequal.
bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
    });
}

// Empty when the file passes SQLite's own structural check.
LoadResult QuickCheck(sqlite3* db, std::string* problem) {
    int rc = 0;
    // The argument limits the report to one problem; a sound file gives the single row "ok".
    Statement check(db, "PRAGMA quick_check(1)", &rc);
    if (rc != SQLITE_OK) {
        return Fail(db, rc);
    }
    while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
        std::string line = ColumnText(check.stmt, 0);
        if (line != "ok") {
            *problem = "integrity check: " + line;
        }
    }
    // Damage can also show up as an error from the step itself, which Fail then sorts by its code.
    if (rc != SQLITE_DONE) {
        return Fail(db, rc);
    }
    LoadResult result;
    result.outcome = Outcome::Loaded;
    return result;
}

// A database with no schema at all is a new store; anything else must hold our table.
LoadResult CheckSchema(sqlite3* db, bool* isEmpty) {
    int rc = 0;
    Statement count(db, "SELECT count(*) FROM sqlite_schema", &rc);
    if (rc != SQLITE_OK || (rc = sqlite3_step(count.stmt)) != SQLITE_ROW) {
        return Fail(db, rc);
    }
    *isEmpty = sqlite3_column_int64(count.stmt, 0) == 0;
    if (*isEmpty) {
        return LoadResult{Outcome::Loaded, {}, {}};
    }
    // A missing table gives no rows rather than an error. The order by cid lets the rows be
    // compared with the expected columns one by one.
    Statement columns(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", &rc);
    if (rc != SQLITE_OK) {
        return Fail(db, rc);
    }
    struct Expected {
        const char* name;
        const char* type;
        // The column's place in the primary key counted from 1, or 0 for a column outside it.
        int pk;
    };
    const Expected expected[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    size_t n = 0;
    while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
        // The bound is tested first, so a third column is refused before expected[2] could be
        // read.
        if (n >= std::size(expected) || ColumnText(columns.stmt, 0) != expected[n].name ||
            !SameWord(ColumnText(columns.stmt, 1), expected[n].type) ||
            sqlite3_column_int(columns.stmt, 2) != expected[n].pk) {
            return Unreadable("table prefs is missing or has another shape");
        }
        ++n;
    }
    if (rc != SQLITE_DONE) {
        return Fail(db, rc);
    }
    // Catches too few columns, including the 0 rows of a missing table.
    if (n != std::size(expected)) {
        return Unreadable("table prefs is missing or has another shape");
    }
    return LoadResult{Outcome::Loaded, {}, {}};
}

LoadResult ReadRows(sqlite3* db) {
    int rc = 0;
    Statement select(db, "SELECT key, value FROM prefs", &rc);
    if (rc != SQLITE_OK) {
        return Fail(db, rc);
    }
    LoadResult result;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(select.stmt, 0) != SQLITE_TEXT) {
            return Unreadable("a key is not text");
        }
        std::string key = ColumnText(select.stmt, 0);
        // Read as 64 bits so that a value too large is noticed instead of cut: 2147483647 is
        // accepted, 2147483648 is not.
        sqlite3_int64 value = sqlite3_column_int64(select.stmt, 1);
        if (sqlite3_column_type(select.stmt, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            // One bad row condemns the whole file; the rows read so far are dropped with the local
            // result.
            return Unreadable("the value of \"" + key + "\" is not a 32-bit integer");
        }
        result.rows.emplace_back(std::move(key), int32_t(value));
    }
    if (rc != SQLITE_DONE) {
        return Fail(db, rc);
    }
    result.outcome = Outcome::Loaded;
    return result;
}

LoadResult Configure(sqlite3* db, bool createTable) {
    int rc = 0;
    Statement journal(db, "PRAGMA journal_mode=WAL", &rc);
    if (rc != SQLITE_OK || (rc = sqlite3_step(journal.stmt)) != SQLITE_ROW) {
        return Fail(db, rc);
    }
    if (!SameWord(ColumnText(journal.stmt, 0), "wal")) {
        LoadResult result;
        result.reason = "cannot switch to write-ahead logging";
        return result;
    }
    // In write-ahead mode FULL syncs the log at each commit, so a finished save outlives a power
    // cut.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(db, rc);
    }
    if (createTable && (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(db, rc);
    }
    return LoadResult{Outcome::Loaded, {}, {}};
}

// Checks before configuring, so that a foreign file is moved aside exactly as it was found.
LoadResult Load(sqlite3* db) {
    std::string problem;
    LoadResult result = QuickCheck(db, &problem);
    if (result.outcome != Outcome::Loaded) {
        return result;
    }
    if (!problem.empty()) {
        return Unreadable(problem);
    }
    bool isEmpty = false;
    result = CheckSchema(db, &isEmpty);
    if (result.outcome != Outcome::Loaded) {
        return result;
    }
    LoadResult rows;
    if (!isEmpty) {
        rows = ReadRows(db);
        if (rows.outcome != Outcome::Loaded) {
            return rows;
        }
    }
    // Undoes the setting from OpenAndLoad: the file has passed the checks, so closing may fold the
    // log into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result = Configure(db, isEmpty);
    if (result.outcome != Outcome::Loaded) {
        // A file we could read but not turn into our store is not damaged; never move it aside.
        result.outcome = Outcome::Failed;
        return result;
    }
    // For a new store ReadRows did not run, and the outcome is still the default Failed.
    rows.outcome = Outcome::Loaded;
    return rows;
}

LoadResult OpenAndLoad(const fs::path& file, Connection* connection) {
    // SQLite would wait forever reading a FIFO or a device.
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    // A missing file passes, since SQLite creates it. A directory passes too, and gets its own
    // message when the open fails.
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
        return Unreadable("it is not a regular file");
    }
    int rc =
        sqlite3_open_v2(file.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        LoadResult result = Fail(connection->db, rc);
        // Overrides what Fail concluded from the code: a file that could not even be opened is not
        // moved aside.
        result.outcome = Outcome::Failed;
        if (fs::is_directory(file, ec)) {
            result.reason = "it is a directory";
        } else if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
            result.reason += " (" + file.parent_path().string() + " is not an existing folder)";
        }
        return result;
    }
    // Gives finer codes from here on, which is why IsContentError masks them.
    sqlite3_extended_result_codes(connection->db, 1);
    // Closing after a failed check must not fold a stray write-ahead log into the file.
    sqlite3_db_config(connection->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(connection->db, kBusyTimeoutMs);
    return Load(connection->db);
}

std::string Suffixed(const fs::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

fs::path AsideName(const fs::path& file) {
    std::string base = Suffixed(file, ".unreadable-" + std::to_string(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    // If the plain name is taken, "-2" is tried, then "-3". A leftover "-wal" also rules a name
    // out, as it would pair an old log with the newly moved file.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// A log or journal left beside the fresh store would be replayed into it, so they go aside with
// the file; the shared-memory index is only derived from the log and an empty log holds nothing.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string* problem) {
    std::error_code ec;
    // The main file goes first: if that fails, nothing has been changed.
    fs::rename(file, aside, ec);
    if (ec) {
        *problem = "cannot rename it to " + aside.string() + ": " + ec.message();
        return false;
    }
    for (std::string_view suffix : {"-wal", "-journal", "-shm"}) {
        fs::path side = Suffixed(file, suffix);
        if (!fs::exists(side, ec)) {
            continue;
        }
        bool keep = suffix != "-shm" && fs::file_size(side, ec) > 0;
        if (keep) {
            fs::rename(side, Suffixed(aside, suffix), ec);
        }
        // Reached for files not worth keeping and for logs whose rename failed; both are deleted,
        // and Open gives up if even that fails.
        if ((!keep || ec) && !fs::remove(side, ec)) {
            *problem = "cannot move " + side.string() + " out of the way: " + ec.message();
            return false;
        }
    }
    return true;
}

// Returns null for Open to pass straight on; the caller may leave `error` null.
std::unique_ptr<PrefsStore> Failure(const fs::path& file, std::string_view why, std::string* error) {
    if (error) {
        *error = "cannot open prefs store " + file.string() + ": " + std::string(why);
    }
    return nullptr;
}

} // namespace

PrefsStore::PrefsStore(sqlite3* db, std::string path, ValueMap values)
    : db_(db), path_(std::move(path)), values_(std::move(values)) {}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file, std::string* error) {
    Connection connection;
    LoadResult result = OpenAndLoad(file, &connection);
    if (result.outcome == Outcome::Unreadable) {
        // Closed before the files are renamed, so that SQLite no longer has them open.
        connection.Close();
        fs::path aside = AsideName(file);
        std::string problem;
        if (!MoveAside(file, aside, &problem)) {
            return Failure(file, "it is unreadable (" + result.reason + ") and " + problem, error);
        }
        Log::Warning("prefs store " + file.string() + " is unreadable (" + result.reason + "); moved it to " +
                     aside.string() + " and started a fresh store");
        // Tried once more only: if the fresh file is refused as well, the test below ends in an
        // error.
        result = OpenAndLoad(file, &connection);
    }
    if (result.outcome != Outcome::Loaded) {
        return Failure(file, result.reason, error);
    }

    ValueMap values;
    values.reserve(result.rows.size());
    for (auto& [key, value] : result.rows) {
        values.emplace(std::move(key), value);
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(connection.db, file.string(), std::move(values)));
    // Released after the store exists, so the handle has an owner throughout; from here the
    // store's destructor closes it.
    connection.Release();
    int rc = sqlite3_prepare_v3(store->db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &store->upsert_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(store->db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &store->erase_, nullptr);
    }
    if (rc != SQLITE_OK) {
        // Failure copies the message into *error before the store, and the connection the text
        // belongs to, are destroyed.
        return Failure(file, sqlite3_errmsg(store->db_), error);
    }
    return store;
}

// Without a database, Save merely clears the pending keys and onSaved is not called.
std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}, {}));
}

PrefsStore::~PrefsStore() {
    // Another store may have become current since, and its entry must stay.
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
    // At least one is null for an in-memory store or when Open failed while preparing them; there
    // is nothing to save then.
    if (upsert_ && erase_) {
        Save();
    }
    // The writer finishes what it was handed before the statements and the file go.
    writer_.reset();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close_v2(db_);
}

int32_t PrefsStore::Get(std::string_view key) const {
    return Get(key, 0);
}

int32_t PrefsStore::Get(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PrefsStore::Set(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
        return;
    } else {
        it->second = value;
    }
    // Just the key is noted, and its value is looked up at save time: setting a key to 1, 2 and 3
    // before a save writes 3 once.
    if (!pending_.contains(key)) {
        pending_.emplace(key);
    }
}

bool PrefsStore::Has(std::string_view key) const {
    return values_.contains(key);
}

void PrefsStore::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    // The key becomes pending with no value in the map, which PendingChanges turns into a
    // deletion.
    values_.erase(it);
    if (!pending_.contains(key)) {
        pending_.emplace(key);
    }
}

void PrefsStore::Save() {
    if (writer_) {
        // The writer has its own list of changes from here on, so the pending keys can be cleared
        // before anything is on disk.
        writer_->Hand(PendingChanges());
        pending_.clear();
        TellSaved();
        return;
    }
    if (pending_.empty()) {
        return;
    }
    // After a failed commit the keys stay pending, and the next Save tries them again with their
    // values of that time.
    if (db_ && !Commit(PendingChanges(), &saveFailure_)) {
        return;
    }
    pending_.clear();
    saveFailure_.clear();
    if (db_ && onSaved) {
        onSaved();
    }
}

void PrefsStore::WriteInBackground() {
#ifndef __EMSCRIPTEN__
    // A second call changes nothing. The writer's function captures `this`, so the writer must end
    // before the store does.
    if (db_ && !writer_) {
        writer_ =
            std::make_unique<StoreWriter>([this](const std::vector<StoreChange>& changes,
                                                 std::string* failure) { return Commit(changes, failure); });
    }
#endif
}

// Waits for what Save has handed over; keys still pending are not saved by this. Without a writer
// Save has already done its work on return.
void PrefsStore::Flush() {
    if (writer_) {
        writer_->Wait();
        TellSaved();
    }
}

// Reports background commits on the thread that calls Save or Flush. Several commits since the
// last call give one onSaved, and a commit still under way is reported by a later call.
void PrefsStore::TellSaved() {
    uint64_t commits = writer_->Commits();
    if (commits != toldCommits_) {
        // Stored before the callback, so a Save or Flush made inside it does not report the same
        // commits again.
        toldCommits_ = commits;
        if (onSaved) {
            onSaved();
        }
    }
}

std::vector<StoreChange> PrefsStore::PendingChanges() const {
    std::vector<StoreChange> changes;
    changes.reserve(pending_.size());
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        // A pending key missing from the map was deleted: setting "a" to 3 and deleting it before
        // a save gives "a" with no value.
        changes.push_back({key, it == values_.end() ? std::nullopt : std::optional<int32_t>(it->second)});
    }
    return changes;
}

// On the writer's thread when writing in the background: it alone touches the file then.
bool PrefsStore::Commit(const std::vector<StoreChange>& changes, std::string* failure) {
    // Takes SQLite's message before the rollback, which would replace it. The rollback undoes the
    // changes already made, so a save is written whole or not at all.
    auto failed = [&](const char* step) {
        *failure = sqlite3_errmsg(db_);
        Log::Error("prefs store " + path_ + ": save failed at " + step + " (" + *failure + "); " +
                   std::to_string(changes.size()) + " changes kept for the next save");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // IMMEDIATE takes the write lock now, so another process holding it is met here and not
    // halfway through the changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed("begin");
    }
    for (const StoreChange& change : changes) {
        sqlite3_stmt* stmt = change.value ? upsert_ : erase_;
        // SQLITE_STATIC makes no copy of the key; `changes` outlives the step, and the binding is
        // cleared right after it.
        sqlite3_bind_text(stmt, 1, change.key.data(), int(change.key.size()), SQLITE_STATIC);
        if (change.value) {
            sqlite3_bind_int(stmt, 2, *change.value);
        }
        int rc = sqlite3_step(stmt);
        // Reset before the result is examined, so the statement is ready for reuse and no longer
        // active if a rollback follows.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            return failed(change.value ? "write" : "delete");
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed("commit");
    }
    return true;
}

bool PrefsStore::HasPendingChanges() const {
    // With a writer, changes leave pending_ when they are handed over, so the writer has to be
    // asked as well.
    return !pending_.empty() || (writer_ && writer_->Busy());
}

std::vector<std::pair<std::string, int32_t>> PrefsStore::All() const {
    std::vector<std::pair<std::string, int32_t>> all(values_.begin(), values_.end());
    // Sorted by key, so the result does not depend on the order the map keeps.
    std::sort(all.begin(), all.end());
    return all;
}

PrefsStore& PrefsStore::Current() {
    PrefsStore* current = CurrentSlot();
    if (!current) {
        Log::Error(
            "PrefsStore::Current() was called before the engine set a store with PrefsStore::SetCurrent()");
        // Ends the process, so callers get a reference they need not test; CurrentOrNull is for
        // code that can run without a store.
        std::abort();
    }
    return *current;
}

PrefsStore* PrefsStore::CurrentOrNull() {
    return CurrentSlot();
}

// Does not take ownership; the store clears the pointer itself when it is destroyed while current.
void PrefsStore::SetCurrent(PrefsStore* store) {
    CurrentSlot() = store;
}

} // namespace kivrana
