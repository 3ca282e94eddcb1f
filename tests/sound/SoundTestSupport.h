/*
 * Builds the small sound set-up that sound tests share: a manager, its pool and a music player
 * inside a test engine, with tone clips of known length in place of recordings. The constructor
 * wires objects while they are inactive, activates them and runs one frame, so a test begins with
 * everything started.
 */
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/GameObject.h"
#include "sound/BackgroundMusic.h"
#include "sound/ObjectPool.h"
#include "sound/SoundFx.h"
#include "sound/SoundManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana::test {

// A sound manager with a pool of two sound-effect objects and a music player, switches on.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        t.store().Set("sound_enabled", 1);
        t.store().Set("music_enabled", 1);

        GameObject* fxTemplate = t.engine().AssetScene().Create("SoundFx");
        // With playOnAwake off, here and on the music source, any sound heard is the doing of the
        // classes under test.
        fxTemplate->AddComponent<AudioSource>()->playOnAwake = false;
        fxTemplate->AddComponent<SoundFx>();

        music = MusicPlayer("BackgroundMusic");

        GameObject* m = t.Create("SoundManager");
        m->SetActive(false);
        pool = m->AddComponent<ObjectPool>();
        pool->prefab = fxTemplate;
        pool->initialSize = 2;
        manager = m->AddComponent<SoundManager>();
        manager->sounds = {ToneClip("sounds/button_click.wav", 0.5f), ToneClip("sounds/horn.wav", 0.8f)};
        manager->bgMusic = music;
        m->SetActive(true);
        t.Frames(1);
    }

    // Tests also call this for a further player. The returned pointer may become invalid at the
    // next frame if that player removes itself as a duplicate.
    BackgroundMusic* MusicPlayer(const std::string& name) {
        GameObject* o = t.Create(name);
        o->SetActive(false);
        auto* source = o->AddComponent<AudioSource>();
        source->clip = ToneClip("sounds/music_calm.wav", 20.0f);
        source->loop = true;
        source->playOnAwake = false;
        auto* player = o->AddComponent<BackgroundMusic>();
        o->SetActive(true);
        return player;
    }

    // Sound-effect objects shown now.
    std::vector<GameObject*> Busy() const {
        std::vector<GameObject*> busy;
        Transform* p = pool->GetTransform();
        // Relies on pooled objects being children of the pool and being hidden while idle.
        for (size_t i = 0; i < p->ChildCount(); ++i) {
            if (p->Child(i)->GetGameObject()->ActiveSelf()) {
                busy.push_back(p->Child(i)->GetGameObject());
            }
        }
        return busy;
    }

    TestEngine t;
    ObjectPool* pool = nullptr;
    SoundManager* manager = nullptr;
    BackgroundMusic* music = nullptr;
};

} // namespace kivrana::test
