#pragma once

#include "cameras/KeyController.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace kivrana {

// A trailer whose left, right and back covers swing open and closed together on a key.
class Trailer2 : public Component {
public:
    Ref<KeyController> keyControllerScript;
    Ref<Transform> cover0;        // left
    Ref<Transform> cover1;        // right
    Ref<Transform> cover2;        // back
    float angelFB_coverLeft = 0;  // deg
    float angelFB_coverRight = 0; // deg
    float angelFB_coverBack = 0;  // deg
    float smooth = 0.3f;
    Quaternion tRotation_coverLeft;
    Quaternion tRotation_coverRight;
    Quaternion tRotation_coverBack;
    bool a = true; // closed: the next toggle opens

    void Start() override;
    void FrameStep() override;
};

} // namespace kivrana
