#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace kivrana {

// The root of a screen UI. Canvases draw in ascending sortOrder (equal orders: loaded scene first,
// then objects kept across loads, each in hierarchy order); the one drawn last is on top. A canvas
// inside another draws as part of it, unless it overrides the sorting: then it is a layer of its own
// at its own sortOrder wherever it is placed (a dialog or an overlay over the panels of other
// canvases), still moved and faded by the animations above it and clipped by their scroll areas.
class Canvas : public Component {
public:
    int32_t sortOrder = 0;
    bool overrideSorting = false;

    // Every enabled canvas on a shown object, in no particular order.
    static const std::vector<Canvas*>& Enabled();

    void OnEnabled() override;
    void OnDisabled() override;
    ~Canvas() override;
};

} // namespace kivrana
