#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// The ears of the scene, on the active camera; spatial sources are heard relative to it. With
// several enabled listeners the one enabled last hears.
class AudioListener : public Component {
public:
    static AudioListener* Current();
    void OnEnabled() override;
    void OnDisabled() override;
    ~AudioListener() override;
};

} // namespace kivrana
