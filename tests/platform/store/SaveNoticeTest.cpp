/*
 * Runs the on-screen notice about failed saves in a test engine, against a store file that is
 * broken and mended through a separate SQLite connection. After each save the test steps some
 * frames so that the engine's modules get their turn, then checks whether the notice is visible.
 * The captured log counts how often the player was told.
 */
#include "platform/store/SaveNotice.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kivrana {
namespace {

using storetest::ExecSql;
using storetest::LogCapture;
using storetest::OpenStore;
using storetest::TempDir;

constexpr const char* kFull =
    "CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END";

// Counts only lines that begin with the notice's own text, so other lines logged about a failed
// save do not add to it.
int Told(const LogCapture& log) {
    return int(std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& l) {
        return l.starts_with("Progress could not be saved");
    }));
}

// A save point that fails shows the player why, once per cause; the notice goes after a few
// seconds, lets taps through and comes back when saving fails again after it had worked.
TEST(SaveNotice, TellsTheReasonOncePerCause) {
    TempDir dir;
    auto store = OpenStore(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    test::TestEngine t;
    t.engine().AddModule(std::make_unique<CanvasModule>());
    // AddModule takes ownership, so this plain pointer is valid only as long as the engine keeps
    // the module.
    auto* notice = new SaveNotice(t.engine(), *store);
    t.engine().AddModule(std::unique_ptr<SaveNotice>(notice));
    LogCapture log;

    store->Set("Coins", 1);
    store->Save();
    t.Frames(2);
    EXPECT_FALSE(notice->Shown());

    ExecSql(dir / "prefs.sqlite3", kFull);
    store->Set("Coins", 2);
    store->Save();
    t.Frames(1);
    ASSERT_TRUE(notice->Shown());
    EXPECT_EQ(notice->ShownText(), "Progress could not be saved: database or disk is full");
    EXPECT_EQ(CanvasModule::HitTest({640, 620}), nullptr);
    // Coins = 2 is still unsaved, so each of these saves fails again for the same reason.
    for (int savePoint = 0; savePoint < 3; ++savePoint) {
        store->Save();
        t.Frames(10);
    }
    EXPECT_EQ(Told(log), 1) << "the same cause is told once";
    t.RunFor(SaveNotice::kShownSeconds);
    EXPECT_FALSE(notice->Shown());

    ExecSql(dir / "prefs.sqlite3", "DROP TRIGGER full");
    store->Save();
    t.Frames(1);
    EXPECT_FALSE(notice->Shown());
    EXPECT_FALSE(store->HasPendingChanges());

    ExecSql(dir / "prefs.sqlite3", kFull);
    store->Set("Coins", 3);
    store->Save();
    t.Frames(1);
    EXPECT_TRUE(notice->Shown());
    // The good save in between ended the first failure, so the same text counts as new and the
    // total goes from 1 to 2.
    EXPECT_EQ(Told(log), 2) << "a new failure after a good save is told again";
}

} // namespace
} // namespace kivrana
