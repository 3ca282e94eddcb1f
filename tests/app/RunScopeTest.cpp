#include "app/RunScope.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/services/Services.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace kivrana {
namespace {

// Stands in for what a caller (a test harness) had installed before the run.
struct Installed {
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    AppIdentity app = AppIdentity::Desktop();
    Services services;

    Installed() {
        PrefsStore::SetCurrent(store.get());
        services.app = &app;
        Services::Current() = services;
    }
    ~Installed() {
        PrefsStore::SetCurrent(nullptr);
        Services::Current() = Services{};
    }

    void ExpectBack() const {
        EXPECT_EQ(PrefsStore::CurrentOrNull(), store.get());
        const Services& now = Services::Current();
        EXPECT_EQ(now.app, &app);
        EXPECT_EQ(now.analytics, nullptr);
        EXPECT_EQ(now.mail, nullptr);
        EXPECT_EQ(now.settings, nullptr);
        EXPECT_EQ(now.urlOpener, nullptr);
        EXPECT_EQ(now.shareSheet, nullptr);
    }
};

// Each way out of a run, the ones that leave before the store opens, after it, after the services
// and after the engine: the store and services are the caller's again, none the run's ended ones.
TEST(RunScope, EveryWayOutOfARunPutsBackWhatWasInstalled) {
    struct Case {
        const char* name;
        std::function<void(LaunchOptions&, const test::TempDir&)> setUp;
        int status;
    };
    const Case cases[] = {
        {"no resources",
         [](LaunchOptions& o, const test::TempDir& d) { o.resourcesDir = (d / "none").string(); }, 2},
        {"a script that cannot be read",
         [](LaunchOptions& o, const test::TempDir& d) { o.inputFile = (d / "missing.json").string(); }, 2},
        {"a scene that does not exist",
         [](LaunchOptions& o, const test::TempDir&) { o.scene = "NoSuchScene"; }, 2},
        {"no window", [](LaunchOptions& o, const test::TempDir&) { o.headless = false; }, 2},
        {"frames played out", [](LaunchOptions&, const test::TempDir&) {}, 0},
    };
    // No window can open on a video driver that does not exist.
    setenv("SDL_VIDEODRIVER", "none-such", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        LaunchOptions options;
        options.headless = true;
        options.frames = 3;
        options.dataDir = (dir / "data").string();
        c.setUp(options, dir);
        Installed before;
        EXPECT_EQ(RunGame(options), c.status);
        before.ExpectBack();
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST(RunScope, NestedScopesEachPutBackTheOneBefore) {
    auto outer = PrefsStore::InMemory();
    auto inner = PrefsStore::InMemory();
    AppIdentity app = AppIdentity::Desktop();
    {
        RunScope first(*outer);
        first.services().app = &app;
        {
            RunScope second(*inner);
            EXPECT_EQ(&PrefsStore::Current(), inner.get());
            EXPECT_EQ(Services::Current().app, nullptr); // a run starts with none of another's services
        }
        EXPECT_EQ(&PrefsStore::Current(), outer.get());
        EXPECT_EQ(Services::Current().app, &app);
    }
    EXPECT_EQ(PrefsStore::CurrentOrNull(), nullptr);
    EXPECT_EQ(Services::Current().app, nullptr);
}

} // namespace
} // namespace kivrana
