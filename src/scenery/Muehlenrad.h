#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// A mill wheel: turns its object about the local Z axis at a fixed speed.
class Muehlenrad : public Component {
public:
    static constexpr float kSpeed = 50; // degrees per second

    float zrot = 0; // degrees

    void Start() override;
    void FrameStep() override;
};

} // namespace kivrana
