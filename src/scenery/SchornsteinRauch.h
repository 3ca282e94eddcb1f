#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// A chimney's smoke, removed at creation with a chance of one in four so that not every chimney smokes.
class SchornsteinRauch : public Component {
public:
    void OnCreated() override;
};

} // namespace kivrana
