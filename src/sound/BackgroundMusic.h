#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace kivrana {

// The one music player of the run, kept across scene loads; a later copy removes itself. Give its
// AudioSource playOnAwake false: the player starts it, muted when music is switched off.
class BackgroundMusic : public Component {
public:
    static Ref<BackgroundMusic> instance;
    Ref<AudioSource> audioSource;

    void OnCreated() override;
    void Start() override;
};

} // namespace kivrana
