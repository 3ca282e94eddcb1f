#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

namespace kivrana {

// The retracted (forArrow) and extended (backArrow) local positions of one telescopic boom section.
struct BoomSection {
    Vector3 forArrow, backArrow;

    static void Describe(PartBuilder<BoomSection>& part);
};

// A cable drawn as a straight line between the world positions of its two ends.
struct Cable {
    Ref<LineRenderer> line;
    Ref<Transform> from, to;

    static void Describe(PartBuilder<Cable>& part);

    void Draw() const {
        if (line && from && to) {
            line->SetPositions({from->Position(), to->Position()});
        }
    }
};

} // namespace kivrana
