/*
 * Holds the frame rate a scene object requests, 60 unless set otherwise.
 */
#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace kivrana {

class SetFps : public Component {
public:
    int32_t fps = 60;

    void Start() override;
};

} // namespace kivrana
