#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <memory>

namespace kivrana {

// One pooled sound-effect object: plays a clip and hands itself back to its pool after the clip's
// length + 0.1 s of game time.
class SoundFx : public Component {
public:
    Ref<AudioSource> audioSource;

    void OnCreated() override;
    void Play(std::shared_ptr<AudioClip> clip, bool loop);

private:
    Sequence ReturnAfter(float seconds);
};

} // namespace kivrana
