// Saves handed to the store's own thread: the game thread goes on while the disk works, and what it
// handed over is still committed durably, in order, and kept when a commit fails.

#include "platform/store/PrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kivrana {
namespace {

using storetest::ExecSql;
using storetest::LogCapture;
using storetest::OpenStore;
using storetest::TempDir;

// Another program holds the file's write lock: the save returns with nothing written, and the
// store's thread commits it once the lock goes, without another save.
TEST(PrefsStoreBackground, ASaveReturnsBeforeItsCommitAndTheThreadCommitsItLater) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->WriteInBackground();
    store->Set("Coins", 1);
    store->Save();
    store->Flush();

    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->Set("Coins", 2);
    store->Save();
    EXPECT_TRUE(store->HasPendingChanges()) << "handed over, not yet written";
    {
        auto beside = OpenStore(dir / "prefs.sqlite3");
        ASSERT_TRUE(beside);
        EXPECT_EQ(beside->Get("Coins"), 1);
    }
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->SaveFailure(), "");
    EXPECT_EQ(OpenStore(dir / "prefs.sqlite3")->Get("Coins"), 2);
}

// Saves handed over one after another land in their order; one still in flight when the store
// closes is written before it goes.
TEST(PrefsStoreBackground, LaterSavesWinAndClosingWaitsForTheLast) {
    TempDir dir;
    {
        auto store = OpenStore(dir / "prefs.sqlite3");
        ASSERT_TRUE(store);
        store->WriteInBackground();
        for (int32_t coins = 1; coins <= 50; ++coins) {
            store->Set("Coins", coins);
            store->Set("sayi", coins % 7);
            if (coins == 30) {
                store->Delete("sayi");
            }
            store->Save();
        }
        store->Set("AracSecimi", 3);
        store->Save();
    }
    auto reopened = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("Coins"), 50);
    EXPECT_EQ(reopened->Get("sayi"), 50 % 7);
    EXPECT_EQ(reopened->Get("AracSecimi"), 3);
}

// A commit the thread cannot make says why, keeps its changes (and the player's notice) until a
// later save gets them through.
TEST(PrefsStoreBackground, AFailedCommitIsKeptAndTriedAgainAtTheNextSave) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->WriteInBackground();
    int saved = 0;
    store->onSaved = [&] { ++saved; };
    store->Set("Coins", 1);
    store->Save();
    store->Flush();
    EXPECT_EQ(saved, 1);
    ExecSql(dir / "prefs.sqlite3", "CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, "
                                   "'database or disk is full'); END");
    store->Set("Coins", 2);
    {
        LogCapture log;
        store->Save();
        store->Flush();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("save failed"), std::string::npos) << log.Lines()[0];
    }
    EXPECT_NE(store->SaveFailure().find("database or disk is full"), std::string::npos)
        << store->SaveFailure();
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(saved, 1);
    ExecSql(dir / "prefs.sqlite3", "DROP TRIGGER full");
    store->Save();
    store->Flush();
    EXPECT_EQ(store->SaveFailure(), "");
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(saved, 2);
    store.reset();
    EXPECT_EQ(OpenStore(dir / "prefs.sqlite3")->Get("Coins"), 2);
}

TEST(PrefsStoreBackground, AStoreInMemoryStaysAsItIs) {
    auto store = PrefsStore::InMemory();
    store->WriteInBackground();
    store->Set("Coins", 3);
    store->Save();
    EXPECT_FALSE(store->HasPendingChanges());
    store->Flush();
    EXPECT_EQ(store->Get("Coins"), 3);
}

} // namespace
} // namespace kivrana
