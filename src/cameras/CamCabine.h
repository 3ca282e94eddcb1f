#pragma once

#include "cameras/CameraOrbitCar.h"
#include "cameras/KeyController.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace kivrana {

// An orbit camera around the cabin.
class CamCabine : public Component {
public:
    Ref<KeyController> keyControllerScript;
    Ref<CameraOrbitCar> cameraOrbitCarScript; // not used by this camera
    Ref<Transform> cabina;
    float x = 0, y = 0; // yaw and pitch, degrees
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLi = -30;
    float yMaxLi = 85;
    float distance = 6; // world units from the target

    void LateStep() override;
    static float ClampAngle(float angle, float min, float max);
};

} // namespace kivrana
