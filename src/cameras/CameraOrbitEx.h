#pragma once

#include "cameras/OrbitCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kivrana {

// An orbit camera around a machine: dragging the view turns it, the scroll wheel moves it nearer or
// farther within its OrbitFrame's bounds, Right Shift held freezes the orbit.
class CameraOrbitEx : public Component {
public:
    Ref<Transform> target_Car;
    OrbitRig orbit;

    void LateStep() override;
};

} // namespace kivrana
