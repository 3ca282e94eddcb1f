#pragma once

#include "cameras/KeyController.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace kivrana {

// The crane truck's orbit camera: follows the truck or the crane, as the switches choose.
class CameraOrbitCar : public Component {
public:
    static constexpr float kXSpeed = 250.0f;
    static constexpr float kYSpeed = 120.0f;

    Ref<KeyController> keyControllerScript;
    Ref<Transform> truckCam;
    Ref<Transform> craneCam;
    float distance = 6; // world units from the target
    float x = 0, y = 0; // yaw and pitch, degrees
    float xSpeed = kXSpeed;
    float ySpeed = kYSpeed;
    float yMinLi = -30;
    float yMaxLi = 85;
    bool cameraCraneTruck = false; // true follows truckCam, false craneCam

    void LateStep() override;
    static float ClampAngle(float angle, float min, float max);
};

// The mouse-release key shared by the crane truck's cameras: held, the orbit stops. The pointer is
// never locked: on a desktop it must stay free to reach the on-screen buttons, and the view
// turns only while it is dragged.
void MouseReleaseKey(const KeyController* keys, float& xSpeed, float& ySpeed);

} // namespace kivrana
