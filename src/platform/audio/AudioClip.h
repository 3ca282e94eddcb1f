#pragma once

#include "platform/core/Reflection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {

// Decoded sound: interleaved signed 16-bit samples. Scene fields name clips by their path under
// the resources folder ("sounds/horn.wav"); WAV (PCM 8/16-bit, 32-bit float) and Ogg Vorbis.
class AudioClip : public Asset {
public:
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    // The file name without folder and extension: "sounds/horn.wav" is "horn".
    std::string Name() const;
    size_t FrameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // Seconds at pitch 1.
    float Length() const { return sampleRate > 0 ? float(FrameCount()) / float(sampleRate) : 0.0f; }

    // Decodes bytes of a WAV or Ogg file; null with *error when they are neither or are broken.
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string* error);
    // A clip through the asset cache; a missing or undecodable file logs one line naming it.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

} // namespace kivrana
