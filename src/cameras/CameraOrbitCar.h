#pragma once

#include "cameras/KeyController.h"
#include "cameras/OrbitCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace kivrana {

// The crane truck's orbit camera: follows the truck or the crane, as the switches choose; the
// mouse-release key held stops the orbit. The pointer is never locked: on a desktop it must stay
// free to reach the on-screen buttons, and the view turns only while it is dragged.
class CameraOrbitCar : public Component {
public:
    Ref<KeyController> keyControllerScript;
    Ref<Transform> truckCam;
    Ref<Transform> craneCam;
    OrbitRig orbit;

    void LateStep() override;
    void FollowTruck(bool truck) { followTruck_ = truck; }
    bool FollowsTruck() const { return followTruck_; }

private:
    bool followTruck_ = false; // else the crane
};

} // namespace kivrana
