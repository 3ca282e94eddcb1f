#pragma once

#include "machines/TwoPositionSlide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

#include <array>
#include <vector>

namespace kivrana {

// The retracted (forArrow) and extended (backArrow) local positions of one telescopic boom section.
struct BoomSection {
    Vector3 forArrow, backArrow;

    static void Describe(PartBuilder<BoomSection>& part);
};

// The boom's luffing joint: turned about its x axis within the bounds. Degrees, degrees per second.
struct BoomLuff {
    Ref<Transform> arrow;
    float minValue = 0, maxValue = 0;
    float speed = 0;

    static void Describe(PartBuilder<BoomLuff>& part);
};

// The telescopic boom: its sections, each slid between its retracted and extended position.
struct Telescope {
    std::vector<Ref<Transform>> arrowFor;
    std::array<BoomSection, 4> sections;
    float speed = 0; // m/s

    static void Describe(PartBuilder<Telescope>& part);

    // One frame's slide at a share (pace) of its speed.
    void Slide(bool retract, float pace) const;
};

// The jacks (FL, FR, BL, BR; forward is up) and their support beams (forward is out).
struct Outriggers {
    std::array<TwoPositionSlide, 4> racks;
    std::array<TwoPositionSlide, 4> supports;
    float speedRack = 0, speedSupport = 0; // m/s

    static void Describe(PartBuilder<Outriggers>& part);
};

// Where the hook is stowed on the crane, and what holds it on its cable.
struct HookStow {
    Ref<GameObject> hook;
    Ref<Rigidbody> arrowToHook; // the boom's body the cable joint hangs from
    Ref<Transform> onHookPoint;
    Ref<GameObject> dopCable; // the cable shown while the hook is stowed

    static void Describe(PartBuilder<HookStow>& part);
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
