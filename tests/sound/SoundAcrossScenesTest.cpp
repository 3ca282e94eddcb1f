/*
 * Loads two scene files with the same sound objects one after the other and checks that the first
 * music player and sound manager carry on while the second scene's copies disappear. The fixture
 * writes the files to a temporary resources folder, points the engine's assets at it and turns
 * both switches on. The test keeps pointers from the first scene, loads the second and compares
 * them with the current instances, then uses the kept manager once more.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "sound/BackgroundMusic.h"
#include "sound/ObjectPool.h"
#include "sound/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kivrana {
namespace {

// Two scene files that each hold a sound manager with its pool and a music player, as every
// scene of the game does; the first ones survive the load of the second scene.
class SoundAcrossScenes : public ::testing::Test {
protected:
    SoundAcrossScenes() : saved_(Assets::ResourcesDir()) {
        for (const char* clip : {"sounds/music_calm.wav", "sounds/button_click.wav"}) {
            std::filesystem::create_directories(dir.Path() / "sounds");
            std::filesystem::copy_file(std::filesystem::path(KIVRANA_RESOURCES_DIR) / clip,
                                       dir.Path() / clip);
        }
        dir.Write("prefabs/SoundFx.json", R"({"object": {"name": "SoundFx", "components": [
            {"type": "AudioSource", "playOnAwake": false}, {"type": "SoundFx"}]}})");
        const char* scene = R"({"objects": [
            {"id": "BackgroundMusic", "components": [
                {"type": "AudioSource", "clip": "sounds/music_calm.wav", "loop": true, "playOnAwake": false},
                {"type": "BackgroundMusic"}]},
            {"id": "SoundManager", "components": [
                {"type": "ObjectPool", "prefab": {"template": "SoundFx"}, "initialSize": 1},
                {"type": "SoundManager", "sounds": ["sounds/button_click.wav"], "bgMusic": "@BackgroundMusic"}]}
        ]})";
        // The same text under both names means that the second load brings a duplicate of the
        // player and of the manager.
        dir.Write("scenes/Menu.json", scene);
        dir.Write("scenes/CraneLevelSelect.json", scene);
        Assets::SetResourcesDir(dir.Path());
        // Both switches are stored before any scene is loaded, since an absent switch does not
        // count as on.
        t.store().Set("sound_enabled", 1);
        t.store().Set("music_enabled", 1);
    }
    ~SoundAcrossScenes() override { Assets::SetResourcesDir(saved_); }

    // Declared before the engine, so the folder outlives it on destruction.
    test::TempDir dir;
    test::TestEngine t;

private:
    std::filesystem::path saved_;
};

TEST_F(SoundAcrossScenes, TheFirstManagerAndMusicPlayOnThroughTheNextScene) {
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Menu", &error)) << error;
    t.Frames(1);
    BackgroundMusic* music = BackgroundMusic::instance.Get();
    SoundManager* manager = SoundManager::instance.Get();
    ASSERT_TRUE(music && manager);
    AudioSource* track = music->audioSource.Get();
    EXPECT_TRUE(track->IsPlaying());
    // Belonging to the persistent scene is what carries the player over the load below.
    EXPECT_EQ(music->GetGameObject()->GetScene(), &t.engine().PersistentScene());
    t.RunFor(1.0);
    float before = track->Time();

    // This goes through the game's own load call, not LoadSceneNow, and two frames leave room for
    // the switch and for the copies to remove themselves.
    SceneManager::LoadScene("CraneLevelSelect");
    t.Frames(2);
    EXPECT_EQ(SceneManager::LoadedSceneName(), "CraneLevelSelect");
    EXPECT_EQ(BackgroundMusic::instance.Get(), music);
    EXPECT_EQ(SoundManager::instance.Get(), manager);
    EXPECT_TRUE(track->IsPlaying());
    EXPECT_GT(track->Time(), before) << "no restart";
    // One player is expected in the persistent scene and no player or manager in the loaded one,
    // so 1 + 0 = 1; a copy that stayed in the loaded scene would push the sum to 2.
    int players = 0;
    for (const auto& o : t.engine().PersistentScene().Objects()) {
        players += o->GetComponent<BackgroundMusic>() ? 1 : 0;
    }
    for (const auto& o : t.engine().LoadedScene()->Objects()) {
        players += o->GetComponent<BackgroundMusic>() || o->GetComponent<SoundManager>() ? 1 : 0;
    }
    EXPECT_EQ(players, 1) << "the second scene's copies removed themselves";

    manager->ToggleMusic();
    EXPECT_TRUE(track->mute);
    manager->PlaySound("button_click");
    // The pool began with one object, and the click has just taken it, so an empty list shows that
    // the sound was really played from it.
    EXPECT_TRUE(manager->soundPool->instances.empty()) << "the kept pool still serves";
}

} // namespace
} // namespace kivrana
