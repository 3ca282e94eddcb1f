#pragma once

#include "platform/core/Component.h"

#include <string>

namespace kivrana {

// Lets a scene's button play a named effect through the sound manager.
class PlaySound : public Component {
public:
    void Play(std::string soundName);
};

} // namespace kivrana
