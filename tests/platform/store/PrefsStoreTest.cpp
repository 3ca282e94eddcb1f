/*
 * Replays tables of scripted operations on a key-to-integer store and runs single scenarios about
 * saving. Each table row goes through Apply and is judged by ExpectContents: in memory, across a
 * save and a second opening of the file, and with commits on the store's own thread. The scenarios
 * pin down when a commit happens, what it writes, what a failed one leaves behind and how the
 * current store is set and dropped. Tests on a file use a temporary directory of their own and
 * mostly read back through a second store, because the first store's answers do not prove what is
 * on disk.
 */
#include "platform/store/PrefsStore.h"

#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kivrana {
namespace {

using storetest::ExecSql;
using storetest::LogCapture;
using storetest::OpenStore;
using storetest::TempDir;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// No table row stores this value, so a Get that returns it can only have found the key absent.
constexpr int32_t kFallback = 12345;

// One scripted step. Only Set uses value, and a Save step carries an empty key that Apply ignores.
struct Op {
    enum Kind { Set, Delete, Save } kind;
    std::string key;
    int32_t value = 0;
};

// Every key a case touches, with its final value or nullopt for absent.
struct Expected {
    std::string key;
    std::optional<int32_t> value;
};

struct OpsCase {
    // Becomes part of the test's name through CaseName, so it must be unique within the suite and
    // hold only characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    std::vector<Op> ops;
    std::vector<Expected> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure prints the case's name
// and not the bytes of the struct.
void PrintTo(const OpsCase& c, std::ostream* os) {
    *os << c.name;
}

// The table is built on the first call and the same object is returned afterwards, so its strings
// and vectors exist whenever the suite instantiation asks for them.
const std::vector<OpsCase>& OpsCases() {
    // A row gives its name, its steps and the state after the last step. Some rows save midway so
    // that later steps meet a key that is already on disk: in SetAfterSavedDelete, k is saved as
    // 5, deleted, saved again and set to 5, and the row must come back although the value equals
    // the one first saved.
    static const std::vector<OpsCase> cases = {
        {"AbsentKey", {}, {{"Coins", std::nullopt}}},
        {"SetThenRead", {{Op::Set, "Coins", 250}}, {{"Coins", 250}}},
        {"Overwrite", {{Op::Set, "Coins", 1}, {Op::Set, "Coins", 2}}, {{"Coins", 2}}},
        {"OverwriteSaved", {{Op::Set, "Coins", 1}, {Op::Save, ""}, {Op::Set, "Coins", 2}}, {{"Coins", 2}}},
        {"ZeroIsStoredNotAbsent", {{Op::Set, "isAppRated", 0}}, {{"isAppRated", 0}}},
        {"ExtremeValues",
         {{Op::Set, "a", -1}, {Op::Set, "b", kMin}, {Op::Set, "c", kMax}},
         {{"a", -1}, {"b", kMin}, {"c", kMax}}},
        {"Delete", {{Op::Set, "sayi", 5}, {Op::Delete, "sayi"}}, {{"sayi", std::nullopt}}},
        {"DeleteSaved",
         {{Op::Set, "sayi", 5}, {Op::Set, "Coins", 7}, {Op::Save, ""}, {Op::Delete, "sayi"}},
         {{"sayi", std::nullopt}, {"Coins", 7}}},
        {"DeleteAbsentLeavesOthers",
         {{Op::Set, "Coins", 3}, {Op::Delete, "sayi"}},
         {{"sayi", std::nullopt}, {"Coins", 3}}},
        {"SetAfterSavedDelete",
         {{Op::Set, "k", 5}, {Op::Save, ""}, {Op::Delete, "k"}, {Op::Save, ""}, {Op::Set, "k", 5}},
         {{"k", 5}}},
        {"BackToSavedValue",
         {{Op::Set, "k", 5}, {Op::Save, ""}, {Op::Set, "k", 6}, {Op::Set, "k", 5}},
         {{"k", 5}}},
        {"CaseSensitive",
         {{Op::Set, "coins", 1}, {Op::Set, "Coins", 2}, {Op::Set, "COINS", 3}},
         {{"coins", 1}, {"Coins", 2}, {"COINS", 3}, {"cOins", std::nullopt}}},
        {"PrefixesAreOtherKeys",
         {{Op::Set, "CraneLevel1durumu", 1}, {Op::Set, "CraneLevel10durumu", 10}},
         {{"CraneLevel1durumu", 1}, {"CraneLevel10durumu", 10}, {"CraneLevel1", std::nullopt}}},
        {"UnusualKeys",
         {{Op::Set, "", 4},
          {Op::Set, "Vinç rengi", 5},
          {Op::Set, std::string(1000, 'x'), 6},
          {Op::Set, "a 'b\" c;", 7}},
         {{"", 4}, {"Vinç rengi", 5}, {std::string(1000, 'x'), 6}, {"a 'b\" c;", 7}}},
    };
    return cases;
}

void Apply(PrefsStore& store, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Set:
            store.Set(op.key, op.value);
            break;
        case Op::Delete:
            store.Delete(op.key);
            break;
        case Op::Save:
            store.Save();
            break;
        }
    }
}

// Reads each key in three ways, which tells a stored zero from a missing key: a stored 0 gives
// true, 0 and 0, an absent key gives false, 0 and kFallback. The comparison with All() then fails
// on a key the row does not list.
void ExpectContents(const PrefsStore& store, const std::vector<Expected>& expected) {
    std::vector<std::pair<std::string, int32_t>> present;
    for (const Expected& e : expected) {
        SCOPED_TRACE("key \"" + e.key + "\"");
        EXPECT_EQ(store.Has(e.key), e.value.has_value());
        EXPECT_EQ(store.Get(e.key), e.value.value_or(0));
        EXPECT_EQ(store.Get(e.key, kFallback), e.value.value_or(kFallback));
        if (e.value) {
            present.emplace_back(e.key, *e.value);
        }
    }
    // Rows may list their keys in any order. Pairs sort by key first, and std::string compares
    // bytes as unsigned, so the non-ASCII key lands where byte order puts it.
    std::sort(present.begin(), present.end());
    EXPECT_EQ(store.All(), present);
}

class PrefsStoreOperations : public ::testing::TestWithParam<OpsCase> {};

// Save steps run here too, with no file behind them, and must leave the contents as they were.
TEST_P(PrefsStoreOperations, InMemory) {
    auto store = PrefsStore::InMemory();
    Apply(*store, GetParam().ops);
    ExpectContents(*store, GetParam().expected);
}

// The second store is opened while the first is still alive, so only Save() can have put the
// values on disk.
TEST_P(PrefsStoreOperations, SurviveSaveAndReopen) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    Apply(*store, GetParam().ops);
    ExpectContents(*store, GetParam().expected);
    // Some rows reach this with nothing to write, AbsentKey for one, so Save() must also cope with
    // an unchanged store.
    store->Save();
    EXPECT_FALSE(store->HasPendingChanges());

    // The capture starts after the first store has done its work, so only lines logged while
    // reopening and reading count.
    LogCapture log;
    auto reopened = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(reopened);
    ExpectContents(*reopened, GetParam().expected);
    EXPECT_TRUE(log.Lines().empty());
}

// The same, with the commits on the store's own thread: once flushed, the file holds the same.
TEST_P(PrefsStoreOperations, SurviveSavesWrittenInTheBackground) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    // Switched on before the steps are applied, so that saves in the middle of a row are written
    // this way too.
    store->WriteInBackground();
    Apply(*store, GetParam().ops);
    ExpectContents(*store, GetParam().expected);
    store->Save();
    // The commit now runs on another thread. Without this wait the second store could open the
    // file before the values are in it.
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());

    LogCapture log;
    auto reopened = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(reopened);
    ExpectContents(*reopened, GetParam().expected);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreOperations, ::testing::ValuesIn(OpsCases()), storetest::CaseName());

// In byte order capitals come first (A is 65), then the underscore (95), then lower case (a is
// 97), and a prefix precedes its extensions, so a comes before ab. An order that ignores case or
// follows a locale would give a different list.
TEST(PrefsStoreOperationsTest, AllIsSortedByteWise) {
    auto store = PrefsStore::InMemory();
    for (const char* key : {"b", "B", "a", "ab", "A", "_"}) {
        store->Set(key, 1);
    }
    std::vector<std::pair<std::string, int32_t>> expected = {{"A", 1}, {"B", 1},  {"_", 1},
                                                             {"a", 1}, {"ab", 1}, {"b", 1}};
    EXPECT_EQ(store->All(), expected);
}

struct PendingCase {
    const char* name;
    std::vector<Op> ops; // applied after "Coins" = 10 was saved
    bool pending;
};

void PrintTo(const PendingCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStorePending : public ::testing::TestWithParam<PendingCase> {
protected:
    // Shared by both tests, so a store on file and one in memory must agree on what pending means:
    // a difference from the last saved state, not merely a call. Setting Coins to 10 again or
    // deleting a key that is not there leaves nothing to save.
    void Check(PrefsStore& store) {
        EXPECT_FALSE(store.HasPendingChanges());
        store.Set("Coins", 10);
        store.Save();
        Apply(store, GetParam().ops);
        EXPECT_EQ(store.HasPendingChanges(), GetParam().pending);
    }
};

TEST_P(PrefsStorePending, OnFile) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    Check(*store);
}

TEST_P(PrefsStorePending, InMemory) {
    // The temporary pointer lives until the end of the full expression, so the store outlasts the
    // call to Check().
    Check(*PrefsStore::InMemory());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStorePending,
    ::testing::Values(PendingCase{"Nothing", {}, false}, PendingCase{"NewKey", {{Op::Set, "sayi", 1}}, true},
                      PendingCase{"ChangedValue", {{Op::Set, "Coins", 11}}, true},
                      PendingCase{"SameValue", {{Op::Set, "Coins", 10}}, false},
                      PendingCase{"DeleteSaved", {{Op::Delete, "Coins"}}, true},
                      PendingCase{"DeleteAbsent", {{Op::Delete, "sayi"}}, false},
                      PendingCase{"SetThenSave", {{Op::Set, "sayi", 1}, {Op::Save, ""}}, false}),
    storetest::CaseName());

// An overwrite, a delete and a new key follow the save. The store opened beside the first must see
// none of them, so it still reads 100 and 3 and does not list AracSecimi.
TEST(PrefsStoreSaveTest, UnsavedChangesStayOutOfTheFile) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->Set("Coins", 100);
    store->Set("sayi", 3);
    store->Save();
    store->Set("Coins", 50);
    store->Delete("sayi");
    store->Set("AracSecimi", 2);

    auto beside = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(beside);
    std::vector<std::pair<std::string, int32_t>> saved = {{"Coins", 100}, {"sayi", 3}};
    EXPECT_EQ(beside->All(), saved);
}

// A row changed behind the store's back survives a save of other keys: Save() writes only what
// changed instead of the whole map.
TEST(PrefsStoreSaveTest, WritesOnlyChangedKeys) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->Set("a", 1);
    store->Set("b", 2);
    store->Save();
    // From here the file holds 100 for a while the open store last set it to 1. If the next save
    // wrote a as well as b, the reopened store would read 1.
    ExecSql(dir / "prefs.sqlite3", "UPDATE prefs SET value = 100 WHERE key = 'a'");
    store->Set("b", 3);
    store->Save();

    auto reopened = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("a"), 100);
    EXPECT_EQ(reopened->Get("b"), 3);
}

// Leaving the inner scope destroys the store with a delete and a new key still unsaved. Closing
// has to commit both kinds of change and keep the 9 that was saved earlier.
TEST(PrefsStoreSaveTest, ClosingSavesPendingChanges) {
    TempDir dir;
    {
        auto store = OpenStore(dir / "prefs.sqlite3");
        ASSERT_TRUE(store);
        store->Set("Coins", 9);
        store->Set("gone", 1);
        store->Save();
        store->Delete("gone");
        store->Set("music_enabled", 0);
    }
    auto reopened = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(reopened);
    std::vector<std::pair<std::string, int32_t>> expected = {{"Coins", 9}, {"music_enabled", 0}};
    EXPECT_EQ(reopened->All(), expected);
}

// Commits must go through the write-ahead log (bytes 18 and 19 of the header are 2), which is
// what keeps a killed commit from tearing the main file.
TEST(PrefsStoreSaveTest, FileUsesTheWriteAheadLog) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->Set("Coins", 1);
    store->Save();
    // Under a write-ahead log, recent pages can still sit in the side file. Closing the last
    // connection moves them into the main file, whose bytes are read next.
    store.reset();
    // A shorter file yields fewer than 20 bytes, and the size check then ends the test before
    // positions 18 and 19 are indexed.
    const std::string header = storetest::ReadBytes(dir / "prefs.sqlite3").substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

// The browser copies the file after every commit: onSaved hears of each commit, and of nothing else.
TEST(PrefsStoreSaveTest, OnSavedHearsOfEveryCommitAndOfNothingElse) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    int saves = 0;
    // The callback refers to the local counter, and closing a store can call it. That is why the
    // store is reset by hand further down, while the counter still exists.
    store->onSaved = [&] { ++saves; };
    store->Save();
    EXPECT_EQ(saves, 0) << "nothing to commit";
    store->Set("Coins", 1);
    store->Save();
    EXPECT_EQ(saves, 1);
    store->Set("Coins", 1);
    store->Save();
    EXPECT_EQ(saves, 1) << "the same value again is no change";

    store->Set("Coins", 2);
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &blocker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store cannot
    // commit until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store->Save();
    }
    EXPECT_EQ(saves, 1) << "a failed commit wrote nothing to copy";
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    // The value 2 stayed pending through the failed attempt, so this save has something to commit
    // and the count goes from 1 to 2.
    store->Save();
    EXPECT_EQ(saves, 2);

    // Leaves a change unsaved, so that destroying the store has something to commit.
    store->Delete("Coins");
    store.reset();
    EXPECT_EQ(saves, 3) << "the save at closing commits too";

    auto memory = PrefsStore::InMemory();
    memory->onSaved = [&] { ++saves; };
    memory->Set("Coins", 3);
    memory->Save();
    EXPECT_EQ(saves, 3) << "a store in memory has no file to copy";
}

// Another writer holds the file's write lock longer than the store waits: the save fails with an
// error line, nothing is half written, and the next save writes everything.
TEST(PrefsStoreSaveTest, FailedSaveKeepsChangesForTheNextSave) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->Set("Coins", 1);
    store->Save();
    // One change to a saved key and one new key wait together, so a commit that applied only part
    // of them would show up in the store opened beside this one.
    store->Set("Coins", 2);
    store->Set("sayi", 4);

    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store->Save();
        // Stops the test on an empty log, where reading the first line below would be out of
        // bounds.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("save failed"), std::string::npos) << log.Lines()[0];
    }
    EXPECT_TRUE(store->HasPendingChanges());
    // This is SQLite's own message for a busy database, expected here with nothing added.
    EXPECT_EQ(store->SaveFailure(), "database is locked");
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    // Opened once the lock is released. Coins must still be 1 and sayi missing, because both
    // changes belonged to the commit that failed.
    auto beside = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->Get("Coins"), 1);
    EXPECT_FALSE(beside->Has("sayi"));
    beside.reset();

    store->Save();
    EXPECT_FALSE(store->HasPendingChanges());
    auto reopened = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("Coins"), 2);
    EXPECT_EQ(reopened->Get("sayi"), 4);
}

// Whatever stops a save, the store says why (for the player's notice) until a save gets through.
TEST(PrefsStoreSaveTest, AFailedSaveTellsWhyUntilASaveSucceeds) {
    // FullDisk needs no full disk: a trigger aborts each insert with SQLite's message for one.
    // ForeignSchema drops the table the store writes to. After mendIt the pending Coins = 2 must
    // get through, and since the recreated table starts empty, the last read can only find what
    // that save wrote.
    struct Case {
        const char* name;
        const char* breakIt; // run by another program on the file
        const char* mendIt;
        const char* reason;
    } cases[] = {
        {"FullDisk",
         "CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'database or disk is full'); "
         "END",
         "DROP TRIGGER full", "database or disk is full"},
        {"ForeignSchema", "DROP TABLE prefs",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID",
         "no such table: prefs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto store = OpenStore(dir / "prefs.sqlite3");
        ASSERT_TRUE(store);
        store->Set("Coins", 1);
        store->Save();
        EXPECT_EQ(store->SaveFailure(), "");
        ExecSql(dir / "prefs.sqlite3", c.breakIt);
        store->Set("Coins", 2);
        {
            LogCapture log;
            store->Save();
            // The second save meets the same fault, so the reason and the pending change must
            // outlast a repeated failure too.
            store->Save();
        }
        EXPECT_NE(store->SaveFailure().find(c.reason), std::string::npos) << store->SaveFailure();
        EXPECT_TRUE(store->HasPendingChanges());
        ExecSql(dir / "prefs.sqlite3", c.mendIt);
        store->Save();
        EXPECT_EQ(store->SaveFailure(), "");
        EXPECT_FALSE(store->HasPendingChanges());
        store.reset();
        EXPECT_EQ(OpenStore(dir / "prefs.sqlite3")->Get("Coins"), 2);
    }
}

// The caller keeps owning the store that is made current. Current() must return that very object,
// and destroying it must clear the setting, so that a later call aborts instead of using a dead
// store.
TEST(PrefsStoreCurrentTest, ReturnsTheStoreSetAndForgetsItWhenDestroyed) {
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    EXPECT_EQ(&PrefsStore::Current(), store.get());
    PrefsStore::Current().Set("Coins", 5);
    EXPECT_EQ(store->Get("Coins"), 5);
    store.reset();
    // EXPECT_DEATH runs the call in a child process, so the abort does not end the test run.
    EXPECT_DEATH(PrefsStore::Current(), "before the engine set a store");
}

TEST(PrefsStoreCurrentDeathTest, AbortsWhenNoneIsSet) {
    // Clears whatever an earlier test in the same process may have left as current.
    PrefsStore::SetCurrent(nullptr);
    // The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(PrefsStore::Current(), "PrefsStore::Current\\(\\) was called before the engine set a store");
}

} // namespace
} // namespace kivrana
