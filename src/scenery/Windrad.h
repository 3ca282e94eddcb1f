#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// A wind wheel: turns its object about the local Z axis.
class Windrad : public Component {
public:
    float speed = 80; // degrees per second
    float angle = 0;  // degrees; not wrapped

    void Start() override;
    void FrameStep() override;
};

} // namespace kivrana
