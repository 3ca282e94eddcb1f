/*
 * Brings TolvanManager up through a Loader in a temporary resources folder and checks the stored
 * defaults, the applied quality, the log and the rule of one manager per run. The fixture
 * redirects the resources directory and collects log lines, and its destructor undoes both. Tests
 * write game_configuration.json and any earlier stored values before RunLoader, because the
 * outcome is read straight after it returns. A last test needs none of this and drives CoinsSystem
 * on a bare object to check its listeners and the limits of the balance.
 */
#include "shell/TolvanManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SceneLoader.h"
#include "shell/CoinsSystem.h"
#include "shell/Loader.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>

namespace kivrana {
namespace {

// A resources folder with the real manager template and a configuration of the test's choosing.
class Startup : public ::testing::Test {
protected:
    // The original folder is remembered first, and the templates are read while it is still the
    // resources folder. The switch to the temporary folder has to come after that copying.
    Startup() : saved_(Assets::ResourcesDir()) {
        for (const char* file : {"prefabs/TolvanManager.json", "prefabs/SoundFx.json"}) {
            std::string text, error;
            Assets::ReadResource(file, kMaxTextFileBytes, &text, &error);
            dir.Write(file, text);
        }
        // The sounds are linked instead of copied, so clip paths below sounds/ still lead to the
        // real files.
        std::filesystem::create_directory_symlink(saved_ / "sounds", dir.Path() / "sounds");
        dir.Write("scenes/Empty.json", R"({"objects": []})");
        Assets::SetResourcesDir(dir.Path());
        token_ = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture and writes to lines, so it is removed here, before
    // the members are destroyed. Restoring the folder keeps later tests in the same process from
    // looking in a deleted one.
    ~Startup() override {
        Log::RemoveSink(token_);
        Assets::SetResourcesDir(saved_);
    }

    // The holder is inactive while the Loader is added and given its template, so the Loader gets
    // going at the second SetActive with gameManager already set. Calling this again on the same
    // engine acts like the loader of another scene.
    static GameObject* RunLoader(test::TestEngine& t) {
        GameObject* loaderObject = t.engine().CreateObject("LoaderHolder");
        loaderObject->SetActive(false);
        auto* loader = loaderObject->AddComponent<Loader>();
        std::string error;
        loader->gameManager = t.engine().Prefabs().Get("TolvanManager", &error);
        loaderObject->SetActive(true);
        return loaderObject;
    }

    test::TempDir dir;
    std::vector<std::string> lines;

private:
    std::filesystem::path saved_;
    int token_ = 0;
};

TEST_F(Startup, AFreshInstallGetsTheConfiguredCoinsAndTheThreeSwitches) {
    dir.Write("game_configuration.json",
              R"({"initialCoins": 250, "maxLives": 5, "tileScoreOverrides": [{"score": 2}]})");
    test::TestEngine t;
    RunLoader(t);
    ASSERT_TRUE(TolvanManager::instance);
    ASSERT_TRUE(TolvanManager::instance->gameConfig);
    EXPECT_EQ(TolvanManager::instance->gameConfig->tileScoreOverrides.size(), 1u);
    EXPECT_TRUE(TolvanManager::instance->coinsSystem);
    EXPECT_EQ(t.store().Get("Coins"), 250);
    for (const char* key : {"sound_enabled", "music_enabled", "notifications_enabled"}) {
        EXPECT_EQ(t.store().Get(key), 1) << key;
    }
    // The manager survives scene loads.
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Empty", &error)) << error;
    EXPECT_TRUE(TolvanManager::instance);
}

TEST_F(Startup, StoredValuesAreKept) {
    dir.Write("game_configuration.json", R"({"initialCoins": 250})");
    test::TestEngine t;
    // Both values differ from what a fresh install would get (250 coins, music 1), so an overwrite
    // would show. The sound switch is left out and must still become 1: a key is filled in by its
    // own absence, not by that of the others.
    t.store().Set("Coins", 3);
    t.store().Set("music_enabled", 0);
    RunLoader(t);
    EXPECT_EQ(t.store().Get("Coins"), 3);
    EXPECT_EQ(t.store().Get("music_enabled"), 0);
    EXPECT_EQ(t.store().Get("sound_enabled"), 1);
}

// The quality chosen in an earlier run is applied when the manager comes up; with none chosen the
// engine's default stays and no key is written. A bad configuration does not stop it.
TEST_F(Startup, TheStoredQualityIsAppliedAtStart) {
    // A stored 0 has a row of its own because it is a real choice and must not be taken for no
    // choice. The last row pairs it with a configuration that is cut short, and the level must
    // still become 0.
    struct Case {
        const char* config;
        int stored; // -1: none
        int applied;
    };
    for (const Case& c : {Case{R"({"initialCoins": 1})", 0, 0}, Case{R"({"initialCoins": 1})", 2, 2},
                          Case{R"({"initialCoins": 1})", -1, 3}, Case{"{", 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.config);
        dir.Write("game_configuration.json", c.config);
        test::TestEngine t;
        // Starting from 3 makes the rows with 0 and 2 prove a change, and the row with nothing
        // stored prove that the level was left alone.
        ASSERT_EQ(t.engine().QualityLevel(), 3);
        if (c.stored >= 0) {
            t.store().Set("quality_level", c.stored);
        }
        RunLoader(t);
        EXPECT_EQ(t.engine().QualityLevel(), c.applied);
        EXPECT_EQ(t.store().Has("quality_level"), c.stored >= 0);
    }
}

TEST_F(Startup, ABadConfigurationFillsNothingButTheManagerLives) {
    // Each row gives a configuration and a part of the one log line it must cause. For the
    // numbers: 3000000000 is above the 32-bit maximum of 2147483647, 1e400 is beyond the range of
    // a double, and 70 opening brackets pass the limit of 64 levels.
    struct Case {
        std::optional<std::string> config; // nullopt: no file
        std::string expect;
        bool folder = false; // a folder where the file should be
    } cases[] = {
        {std::nullopt, "game_configuration: text resource \"game_configuration\": cannot read"},
        {std::nullopt, "game_configuration: text resource \"game_configuration\": cannot read", true},
        // Read as a 64-bit value this wraps to -1 coins.
        {R"({"initialCoins": 18446744073709551615})",
         "game_configuration: /initialCoins: expected a 32-bit integer"},
        {R"({"initialCoins": 1e400})", "game_configuration: /initialCoins: number out of range"},
        {R"({"tileScoreOverrides": )" + std::string(70, '[') + std::string(70, ']') + "}",
         "nested deeper than 64 levels"},
        {"{\"initialCoins\": ", "game_configuration: malformed JSON"},
        {R"({"initialCoins": 10, "bonus": 1})", "game_configuration: /bonus: unknown member"},
        {R"({"initialCoins": "ten"})", "game_configuration: /initialCoins: expected a 32-bit integer"},
        {R"({"initialCoins": 3000000000})", "game_configuration: /initialCoins: expected a 32-bit integer"},
        {R"({"tileScoreOverrides": [{"points": 1}]})", "/tileScoreOverrides/0/points: unknown member"},
    };
    for (const Case& c : cases) {
        // Removes the previous row's file, or the empty folder that the second row puts in its
        // place. A folder left there would keep the next row from writing its file.
        std::filesystem::remove(dir.Path() / "game_configuration.json");
        if (c.config) {
            dir.Write("game_configuration.json", *c.config);
        }
        if (c.folder) {
            std::filesystem::create_directory(dir.Path() / "game_configuration.json");
        }
        lines.clear();
        // A new engine for each row starts with an empty store, so the Has checks below speak for
        // this run alone. The lines are cleared just before, which makes the count of exactly one
        // message meaningful.
        test::TestEngine fresh;
        RunLoader(fresh);
        ASSERT_TRUE(TolvanManager::instance) << c.expect;
        EXPECT_FALSE(TolvanManager::instance->gameConfig) << c.expect;
        EXPECT_FALSE(fresh.store().Has("Coins")) << c.expect;
        EXPECT_FALSE(fresh.store().Has("sound_enabled")) << c.expect;
        ASSERT_EQ(lines.size(), 1u) << c.expect;
        EXPECT_NE(lines[0].find(c.expect), std::string::npos) << lines[0];
    }
}

TEST_F(Startup, OnlyOneManagerPerRun) {
    dir.Write("game_configuration.json", R"({"initialCoins": 1})");
    test::TestEngine t;
    RunLoader(t);
    Ref<TolvanManager> first = TolvanManager::instance;
    RunLoader(t); // a second scene's loader
    t.Frames(1);
    EXPECT_EQ(TolvanManager::instance.Get(), first.Get());
    EXPECT_EQ(t.engine().PersistentScene().Roots().size(), size_t(1 + 2)); // manager + two loader holders
    // A manager placed directly in a scene removes itself; the first one stays.
    std::string error;
    // Instantiating the template directly goes round the Loader, so here the manager itself has to
    // notice that another one exists.
    GameObject* second = t.engine().Instantiate(t.engine().Prefabs().Get("TolvanManager", &error));
    // A Ref reads as empty once its object is destroyed, so it can be tested after the frame in
    // which the second manager goes away, when the plain pointer no longer may be used.
    Ref<GameObject> secondRef(second);
    t.Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TolvanManager::instance.Get(), first.Get());
}

TEST(CoinsSystem, AddsTellsListenersInOrderAndSaturates) {
    test::TestEngine t;
    auto* coins = t.Create("manager")->AddComponent<CoinsSystem>();
    coins->BuyCoins(100); // no listeners: only the store
    EXPECT_EQ(t.store().Get("Coins"), 100);
    std::vector<std::string> heard;
    // Listeners get the new balance, not the amount added: 100 + 5 is heard as a105 and then b105,
    // in the order of subscription.
    coins->Subscribe([&](int32_t b) { heard.push_back("a" + std::to_string(b)); });
    int token = coins->Subscribe([&](int32_t b) { heard.push_back("b" + std::to_string(b)); });
    coins->BuyCoins(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"a105", "b105"}));
    coins->Unsubscribe(token);
    heard.clear();
    // Ten below the maximum, adding 100 would overflow by 90. The balance must stop at the
    // maximum, and the remaining listener must hear that clamped value.
    t.store().Set("Coins", std::numeric_limits<int32_t>::max() - 10);
    coins->BuyCoins(100);
    EXPECT_EQ(t.store().Get("Coins"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(heard, (std::vector<std::string>{"a" + std::to_string(std::numeric_limits<int32_t>::max())}));
    // The lower end works the same way: from one above the minimum, -5 would pass it by 4, so the
    // balance stops at the minimum.
    t.store().Set("Coins", std::numeric_limits<int32_t>::min() + 1);
    coins->BuyCoins(-5);
    EXPECT_EQ(t.store().Get("Coins"), std::numeric_limits<int32_t>::min());
}

} // namespace
} // namespace kivrana
