#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <optional>
#include <string>

namespace kivrana {

class AudioSource;

// Mirrors every enabled AudioSource to an OpenAL Soft device once a frame (in the render step)
// and places the listener. Headless runs, and games where no device opens (one log line), use the
// null device: nothing sounds, and the sources keep their state (clip, pitch, playing, position)
// exactly as they would with sound.
class AudioModule : public EngineModule {
public:
    explicit AudioModule(bool headless);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    bool HasDevice() const { return device_ != nullptr; }
    const std::string& DeviceName() const { return deviceName_; }

    // What the device itself plays for a source's clip; empty on the null device or when the source
    // has no voice yet.
    struct VoiceState {
        bool playing = false;
        float pitch = 0;
        float gain = 0;
        bool looping = false;
    };
    std::optional<VoiceState> DeviceVoice(const AudioSource& source) const;
    // One-shots sounding on the device for a source.
    size_t DeviceOneShots(const AudioSource& source) const;

    void Render() override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::string deviceName_ = "null";
};

} // namespace kivrana
