/*
 * Checks how an AudioSource keeps time and when it counts as playing, first on an AudioModule
 * without a device and then on one that opens OpenAL. The fixture hands the module to the engine,
 * and each test sets up a source, runs engine frames and reads the source back. The device test
 * compares the source with the voice the module holds for it, and needs a frame after each change
 * before the voice shows it.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioTestSupport.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kivrana {
namespace {

class AudioSources : public ::testing::Test {
protected:
    AudioSources() {
        // The raw pointer is taken before the move, as the engine owns the module from then on and
        // the unique_ptr here is empty.
        auto module = std::make_unique<AudioModule>(true);
        audio = module.get();
        t.engine().AddModule(std::move(module));
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        GameObject* o = t.Create("Engine");
        // The object is hidden while the clip and playOnAwake are set, so showing it is what
        // triggers the awake start, with both already in place.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        o->SetActive(true);
        return s;
    }
    test::TestEngine t;
    AudioModule* audio = nullptr;
};

TEST_F(AudioSources, NullDeviceKeepsPitchAndEndsAfterLengthOverPitch) {
    EXPECT_FALSE(audio->HasDevice());
    struct Case {
        float pitch;
        bool loop;
        // Seconds since Play. A one-second clip at pitch 2 lasts 0.5 s, so it is checked at 0.45
        // and 0.55. A negative stoppedBy marks the loop, which has no end to wait for.
        double stillPlayingAt, stoppedBy;
    };
    const Case cases[] = {
        {1.0f, false, 0.95, 1.05}, {2.0f, false, 0.45, 0.55}, {0.5f, false, 1.9, 2.1}, {2.0f, true, 5.0, -1}};
    for (const Case& c : cases) {
        AudioSource* s = Source(test::ToneClip("sounds/engine.wav", 1.0f));
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        double start = t.engine().GetClock().realTime;
        t.RunFor(c.stillPlayingAt);
        EXPECT_TRUE(s->IsPlaying()) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(s->pitch, c.pitch);
        if (c.stoppedBy > 0) {
            // Runs only what is left until stoppedBy, measured on the engine's clock, because the
            // first run need not end exactly on the time asked for.
            t.RunFor(c.stoppedBy - (t.engine().GetClock().realTime - start));
            EXPECT_FALSE(s->IsPlaying()) << "pitch " << c.pitch;
        } else {
            EXPECT_LT(s->Time(), 1.0f) << "a loop wraps";
        }
        Destroy(s->GetGameObject());
        t.Frames(1);
    }
}

TEST_F(AudioSources, PlayOnAwakeStopAndHidingAndOneShots) {
    AudioSource* s = Source(test::ToneClip("sounds/horn.wav", 2.0f), true);
    EXPECT_TRUE(s->IsPlaying()) << "playOnAwake starts it when shown";
    t.RunFor(0.5);
    EXPECT_NEAR(s->Time(), 0.5f, 0.02f);
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f) << "Play restarts";
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());

    // The main clip was stopped above, so IsPlaying can be true here only through the one-shot.
    s->PlayOneShot(test::ToneClip("sounds/click.wav", 0.2f), 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    t.RunFor(0.25);
    EXPECT_FALSE(s->IsPlaying()) << "the one-shot ended";

    s->GetGameObject()->SetActive(false);
    // With playOnAwake off, showing the object again starts nothing, and the sound that hiding has
    // to stop is the one from Play.
    s->playOnAwake = false;
    s->GetGameObject()->SetActive(true);
    s->Play();
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying()) << "hiding stops";
}

TEST_F(AudioSources, WithoutAClipNothingPlays) {
    AudioSource* s = Source(nullptr, true);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->IsPlaying());
}

// The OpenAL path on the "No Output" device of OpenAL Soft: the device follows the sources.
TEST(AudioDevice, OpenAlVoicesFollowTheirSources) {
    // OpenAL Soft takes its driver list from the environment, so this must come before the module
    // opens the device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    test::TestEngine t;
    auto module = std::make_unique<AudioModule>(false);
    AudioModule* audio = module.get();
    t.engine().AddModule(std::move(module));
    ASSERT_TRUE(audio->HasDevice()) << "OpenAL Soft's null driver opens on these machines";

    GameObject* o = t.Create("Truck");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = test::ToneClip("sounds/engine_truck.wav", 1.0f);
    s->loop = true;
    s->pitch = 1.5f;
    s->Play();
    s->PlayOneShot(test::ToneClip("sounds/horn.wav", 0.5f));
    t.Frames(1);
    auto voice = audio->DeviceVoice(*s);
    ASSERT_TRUE(voice.has_value());
    EXPECT_TRUE(voice->playing);
    EXPECT_TRUE(voice->looping);
    EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
    EXPECT_FLOAT_EQ(voice->gain, 1.0f);
    EXPECT_EQ(audio->DeviceOneShots(*s), 1u);

    s->mute = true;
    s->pitch = 0.8f;
    t.Frames(1);
    voice = audio->DeviceVoice(*s);
    EXPECT_FLOAT_EQ(voice->gain, 0.0f);
    EXPECT_FLOAT_EQ(voice->pitch, 0.8f);

    // Stop ends the one-shots along with the main sound, but the source keeps its voice, which is
    // merely not playing. Hiding it below is what frees the voice.
    s->Stop();
    t.Frames(1);
    EXPECT_FALSE(audio->DeviceVoice(*s)->playing);
    EXPECT_EQ(audio->DeviceOneShots(*s), 0u);
    o->SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(audio->DeviceVoice(*s).has_value()) << "a hidden source gives its voice back";
}

} // namespace
} // namespace kivrana
