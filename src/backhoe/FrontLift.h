#pragma once

#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kivrana {

class RearArron;

// The two front lift parts, each slid by its keys between a raised and a lowered local position.
// Positions in the parent's local units, speed in local units per second.
class FrontLift : public Component {
public:
    Ref<Transform> targetA_L;
    Ref<Transform> targetB_R;
    float speed = 0;
    KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
    Vector3 forwardPos_L;
    Vector3 rearPos_L;
    KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
    Vector3 forwardPos_R;
    Vector3 rearPos_R;
    Ref<RearArron> soundG;

    void FrameStep() override;

    void FrontliftupL();
    void FrontliftdowenL();
    void FrontliftupR();
    void FrontliftdowenR();
};

} // namespace kivrana
