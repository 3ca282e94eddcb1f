/*
 * Exercises the sound classes together: SoundManager takes effect objects from an ObjectPool, the
 * objects go back when their time is up, and the music player follows the music switch. Most tests
 * start from SoundFixture, with both switches on, two idle objects in the pool and music playing.
 * They tell idle from playing objects by two views of the pool: instances holds those ready for
 * use, and Busy lists the children that are shown. Time passes only when a test runs frames, so
 * the checks can be placed between two due times.
 */
#include "platform/core/Log.h"
#include "sound/AutoKillPooled.h"
#include "sound/PlaySound.h"
#include "sound/PooledObject.h"
#include "sound/SoundTestSupport.h"
#include "ui/HomeScene.h"

namespace kivrana {
namespace {

using test::SoundFixture;

TEST_F(SoundFixture, StartFillsThePoolAndRegistersClipsByName) {
    EXPECT_EQ(pool->instances.size(), 2u);
    EXPECT_TRUE(Busy().empty());
    for (const auto& ref : pool->instances) {
        auto* pooled = ref->GetComponent<PooledObject>();
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->pool.Get(), pool);
        EXPECT_EQ(ref->GetTransform()->Parent(), pool->GetTransform());
    }
    EXPECT_EQ(manager->nameToSound.size(), 2u);
    EXPECT_TRUE(manager->nameToSound.count("horn"));
    EXPECT_EQ(SoundManager::instance.Get(), manager);
}

TEST_F(SoundFixture, SoundSwitchedOffTakesNothingFromThePool) {
    // The value 2 is there because only a stored 1 counts as on; a test for non-zero would let it
    // play. Both forms of PlaySound, by name and by clip, have to obey the switch.
    for (int off : {0, 2}) {
        t.store().Set("sound_enabled", off);
        manager->PlaySound("horn");
        manager->PlaySound(manager->sounds[0]);
        t.Frames(1);
        EXPECT_EQ(pool->instances.size(), 2u) << "sound_enabled " << off;
        EXPECT_TRUE(Busy().empty());
    }
    t.store().Delete("sound_enabled");
    manager->PlaySound("horn");
    EXPECT_EQ(pool->instances.size(), 2u) << "an absent switch is not 1";
}

TEST_F(SoundFixture, TwoEffectsInOneFrameUseTwoObjectsAndBothComeBack) {
    manager->PlaySound("button_click"); // 0.5 s
    manager->PlaySound("horn");         // 0.8 s
    // The pointers are kept because Busy will no longer list these objects once they are back in
    // the pool.
    std::vector<GameObject*> busy = Busy();
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_NE(busy[0], busy[1]);
    EXPECT_TRUE(pool->instances.empty());
    for (GameObject* o : busy) {
        EXPECT_TRUE(o->GetComponent<AudioSource>()->IsPlaying());
        EXPECT_FALSE(o->GetComponent<AudioSource>()->loop);
    }

    // An object is due back at its clip's length plus 0.1 s: the click at 0.6 s and the horn at
    // 0.9 s. The checks fall at 0.55 s (both out), 0.65 s (one out) and 0.95 s (none out).
    t.RunFor(0.5 + 0.05);
    EXPECT_EQ(Busy().size(), 2u) << "not before length + 0.1 s";
    t.RunFor(0.1);
    EXPECT_EQ(Busy().size(), 1u) << "the click is back";
    t.RunFor(0.3);
    EXPECT_TRUE(Busy().empty());
    ASSERT_EQ(pool->instances.size(), 2u);
    for (GameObject* o : busy) {
        EXPECT_FALSE(o->GetComponent<AudioSource>()->IsPlaying()) << "hidden stops its sound";
    }
    // Busy goes by the order of the children, which need not be the order of play, so the horn is
    // found by its clip.
    GameObject* horn = busy[0]->GetComponent<AudioSource>()->clip->Name() == "horn" ? busy[0] : busy[1];
    EXPECT_EQ(pool->instances.back().Get(), horn) << "the horn came back last";
}

TEST_F(SoundFixture, PoolGrowsWhenEveryObjectIsBusyAndReusesTheLastReturned) {
    // The pool holds two objects, so the third horn forces it to make another, which also becomes
    // a child of the pool. One second is enough for horns due back at 0.9 s.
    for (int i = 0; i < 3; ++i) {
        manager->PlaySound("horn");
    }
    EXPECT_EQ(Busy().size(), 3u);
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 3u);
    t.RunFor(1.0);
    EXPECT_EQ(pool->instances.size(), 3u) << "it never shrinks";

    // The pool works as a stack: an object is returned to the back of the list and the next one is
    // taken from there. GetObject also shows it, and ReturnObject hides it.
    GameObject* last = pool->instances.back().Get();
    EXPECT_EQ(pool->GetObject(), last);
    EXPECT_TRUE(last->ActiveSelf());
    pool->ReturnObject(last);
    EXPECT_FALSE(last->ActiveSelf());
}

TEST_F(SoundFixture, ToggleMusicStoresAndMutesAtOnce) {
    AudioSource* source = music->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->mute);
    struct Step {
        int32_t stored;
        bool muted;
    };
    // The switch starts at 1, so three toggles store 0, 1 and 0. Ending on 0 means that the
    // SetMusicEnabled call below has something to change.
    for (const Step& s : {Step{0, true}, Step{1, false}, Step{0, true}}) {
        manager->ToggleMusic();
        EXPECT_EQ(t.store().Get("music_enabled"), s.stored);
        EXPECT_EQ(source->mute, s.muted);
        EXPECT_TRUE(source->IsPlaying()) << "muting does not stop the track";
    }
    manager->SetMusicEnabled(true);
    EXPECT_EQ(t.store().Get("music_enabled"), 1);
    EXPECT_FALSE(source->mute);

    manager->ToggleSound();
    EXPECT_EQ(t.store().Get("sound_enabled"), 0);
    EXPECT_FALSE(source->mute) << "the effects switch leaves the music alone";
    manager->SetSoundEnabled(true);
    EXPECT_EQ(t.store().Get("sound_enabled"), 1);
}

TEST_F(SoundFixture, HomeSceneButtonsFlipTheSwitches) {
    // No member of this HomeScene is assigned, so its methods have to manage without any button
    // objects.
    auto* home = t.Create("HomeScene")->AddComponent<HomeScene>();
    home->OnSoundButtonPressed();
    home->OnMusicButtonPressed();
    home->UpdateButtons();
    EXPECT_EQ(t.store().Get("sound_enabled"), 0);
    EXPECT_EQ(t.store().Get("music_enabled"), 0);
    EXPECT_TRUE(music->audioSource->mute);
}

TEST_F(SoundFixture, MusicStartsMutedWhenSwitchedOff) {
    t.store().Set("music_enabled", 0);
    // The fixture's player has to be gone first, or the new one would be the second and remove
    // itself. The frame lets the destruction take effect.
    Destroy(music->GetGameObject());
    t.Frames(1);
    BackgroundMusic* fresh = MusicPlayer("BackgroundMusic");
    t.Frames(1);
    EXPECT_EQ(BackgroundMusic::instance.Get(), fresh);
    EXPECT_TRUE(fresh->audioSource->mute);
    EXPECT_TRUE(fresh->audioSource->IsPlaying());
}

TEST_F(SoundFixture, SecondMusicPlayerRemovesItselfAndTheFirstPlaysOn) {
    AudioSource* first = music->audioSource.Get();
    t.RunFor(1.0);
    float before = first->Time();
    // Refs are taken before the frame runs, so they can show afterwards that both the player and
    // its audio source were destroyed.
    Ref<BackgroundMusic> second = MusicPlayer("BackgroundMusic (2)");
    Ref<AudioSource> secondSource = second->GetGameObject()->GetComponent<AudioSource>();
    t.Frames(1);
    EXPECT_FALSE(second) << "destroyed";
    EXPECT_FALSE(secondSource);
    EXPECT_EQ(BackgroundMusic::instance.Get(), music);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_GT(first->Time(), before) << "no restart";
}

TEST_F(SoundFixture, SecondManagerRemovesItself) {
    // This manager is given no pool, sounds or music, so it also has to remove itself without
    // them.
    GameObject* o = t.Create("SoundManager (2)");
    Ref<SoundManager> second = o->AddComponent<SoundManager>();
    t.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::instance.Get(), manager);
}

TEST_F(SoundFixture, RegistryErrorsAreLoggedAndPlayNothing) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it is removed before the test ends. It still receives
    // the lines while the log is quiet.
    int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
    Log::SetQuiet(true);
    // A clip is registered under its file name without folder or extension, so this one collides
    // with the fixture's horn. The lengths of 3 s and 0.8 s tell below which of them was kept.
    manager->AddSounds({test::ToneClip("other/horn.wav", 3.0f)});
    manager->PlaySound("siren");
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("horn"), std::string::npos);
    EXPECT_NE(lines[1].find("siren"), std::string::npos);
    EXPECT_FLOAT_EQ(manager->nameToSound["horn"]->Length(), 0.8f) << "the first horn stays";
    EXPECT_TRUE(Busy().empty());

    // The second clip was never registered, and removing it must change nothing: of two names, one
    // is left.
    manager->RemoveSounds({manager->sounds[1], test::ToneClip("sounds/never.wav", 1)});
    EXPECT_EQ(manager->nameToSound.count("horn"), 0u);
    EXPECT_EQ(manager->nameToSound.size(), 1u);
}

TEST_F(SoundFixture, PlaySoundComponentPlaysThroughTheManager) {
    auto* button = t.Create("ClickSound")->AddComponent<PlaySound>();
    button->Play("button_click");
    ASSERT_EQ(Busy().size(), 1u);
    EXPECT_EQ(Busy()[0]->GetComponent<AudioSource>()->clip->Name(), "button_click");
}

TEST_F(SoundFixture, AutoKillPooledReturnsAfterItsTime) {
    // The template sits in the asset scene, and the pool hands out copies of it.
    GameObject* fxTemplate = t.engine().AssetScene().Create("Smoke");
    fxTemplate->AddComponent<AutoKillPooled>()->time = 0.5f;
    GameObject* holder = t.Create("SmokePool");
    // Kept inactive until the prefab is set, so the pool does not start without a template.
    holder->SetActive(false);
    auto* smokePool = holder->AddComponent<ObjectPool>();
    smokePool->prefab = fxTemplate;
    holder->SetActive(true);
    t.Frames(1);

    // Each round looks at 0.4 s and 0.55 s, on either side of the 0.5 s limit. In the second round
    // a leftover count of over 0.5 s would hide the object before the first look.
    for (int round = 0; round < 2; ++round) {
        GameObject* puff = smokePool->GetObject();
        t.RunFor(0.4);
        EXPECT_TRUE(puff->ActiveSelf()) << "round " << round;
        t.RunFor(0.15);
        EXPECT_FALSE(puff->ActiveSelf()) << "round " << round << ": accTime starts again at each show";
        EXPECT_EQ(smokePool->instances.size(), 1u);
    }
}

} // namespace
} // namespace kivrana
