#pragma once

#include "cameras/CameraOrbitCar.h"
#include "cameras/KeyController.h"
#include "cameras/OrbitCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace kivrana {

// An orbit camera around the cabin, without the wheel's zoom.
class CamCabine : public Component {
public:
    Ref<KeyController> keyControllerScript;
    Ref<CameraOrbitCar> cameraOrbitCarScript; // not used by this camera
    Ref<Transform> cabina;
    OrbitRig orbit;

    void LateStep() override;
};

} // namespace kivrana
