#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kivrana {

// Plays a clip. Its state (playing, position, pitch) is kept here and advances with real time
// times pitch, so it reads the same with a sound device, with the null device of headless runs and
// with no audio module at all; the AudioModule only mirrors it to the device. A hidden object or
// a disabled source stops; playOnAwake starts it whenever it is enabled.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1;  // playback speed; 0 holds the position
    float volume = 1; // 0..1
    bool mute = false;
    bool playOnAwake = true;
    bool spatial = false; // heard from the object's position relative to the AudioListener

    // Starts the clip from its beginning (restarts it when playing); nothing without a clip.
    void Play();
    void Stop();
    // Plays a clip once on top of whatever plays, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // The clip or a one-shot is sounding.
    bool IsPlaying() const { return playing_ || !oneShots_.empty(); }
    // Seconds into the clip.
    float Time() const { return time_; }
    void SetTime(float seconds);
    void SetPitch(float value) { pitch = value; }
    void SetVolume(float value) { volume = value; }
    void SetMute(bool value) { mute = value; }

    void OnEnabled() override;
    void OnDisabled() override;
    void FrameStep() override;

    // For the AudioModule: every enabled source, and what changed since it last looked.
    static const std::vector<AudioSource*>& Enabled();
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
        uint64_t serial = 0;
    };
    const std::vector<OneShot>& OneShots() const { return oneShots_; }
    bool ClipPlaying() const { return playing_; }
    // Grows at every Play and Stop, so a device restarts its voice.
    uint64_t PlaySerial() const { return playSerial_; }

    ~AudioSource() override;

private:
    void Advance(float seconds);

    bool playing_ = false;
    float time_ = 0;
    uint64_t playSerial_ = 0;
    uint64_t nextOneShot_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace kivrana
