#pragma once

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>

namespace kivrana::test {

// A mono sine clip of the given length, named by its path's stem.
inline std::shared_ptr<AudioClip> ToneClip(const std::string& path, float seconds, int rate = 8000) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetPath(path);
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples.resize(size_t(seconds * float(rate)));
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = int16_t(8000 * std::sin(float(i) * 0.3f));
    }
    return clip;
}

} // namespace kivrana::test
