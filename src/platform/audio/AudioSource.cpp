/*
 * Runs playback as plain bookkeeping, with no device involved: Play and Stop set the state and
 * raise the serial, and FrameStep moves the clip and the one-shots forward through Advance.
 * Enabled sources sit in a shared registry; leaving it is what makes the AudioModule release their
 * voices.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

} // namespace

const std::vector<AudioSource*>& AudioSource::Enabled() {
    return Registry();
}

AudioSource::~AudioSource() {
    std::erase(Registry(), this);
}

void AudioSource::OnEnabled() {
    Registry().push_back(this);
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    std::erase(Registry(), this);
    Stop();
}

void AudioSource::Play() {
    ++playSerial_;
    time_ = 0;
    // A missing or empty clip leaves the source stopped, though the serial has still grown.
    playing_ = clip && clip->FrameCount() > 0;
}

void AudioSource::Stop() {
    ++playSerial_;
    playing_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    // Refusing null and empty clips here lets Advance use each one-shot's clip unchecked.
    if (!oneShot || oneShot->FrameCount() == 0) {
        return;
    }
    oneShots_.push_back({std::move(oneShot), volumeScale, 0, ++nextOneShot_});
}

void AudioSource::SetTime(float seconds) {
    time_ = clip ? Mathf::Clamp(seconds, 0.0f, clip->Length()) : 0.0f;
}

void AudioSource::FrameStep() {
    // Negative pitch counts as 0, so time never runs backwards; one-shots follow the same pitch.
    Advance(Engine::Current().GetClock().unscaledDeltaTime * std::max(pitch, 0.0f));
}

void AudioSource::Advance(float seconds) {
    if (playing_) {
        float length = clip ? clip->Length() : 0.0f;
        time_ += seconds;
        if (time_ >= length) {
            if (loop && length > 0) {
                // Keeps the overshoot so loops stay in time: 1.9 s plus 0.3 s in a 2 s clip lands
                // at 0.2 s.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (OneShot& shot : oneShots_) {
        shot.time += seconds;
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->Length(); });
}

KIVRANA_COMPONENT(AudioSource) {
    KV_FIELD(clip);
    KV_FIELD(loop);
    KV_FIELD(pitch).Min(0);
    KV_FIELD(volume).Min(0).Max(1);
    KV_FIELD(mute);
    KV_FIELD(playOnAwake);
    KV_FIELD(spatial);
    KV_OP(Play);
    KV_OP(Stop);
    KV_OP(SetPitch);
    KV_OP(SetVolume);
    KV_OP(SetMute);
}

} // namespace kivrana
