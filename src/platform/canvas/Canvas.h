#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace kivrana {

// The root of a screen UI. Canvases draw in ascending sortOrder (equal orders: loaded scene first,
// then objects kept across loads, each in hierarchy order); the one drawn last is on top.
class Canvas : public Component {
public:
    int32_t sortOrder = 0;

    // Every enabled canvas on a shown object, in no particular order.
    static const std::vector<Canvas*>& Enabled();

    void OnEnabled() override;
    void OnDisabled() override;
    ~Canvas() override;
};

} // namespace kivrana
