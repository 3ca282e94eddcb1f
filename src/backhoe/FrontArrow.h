#pragma once

#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <array>

namespace kivrana {

// The front loader's lift arm with its bucket and link: the arm swings within its bounds and turns
// the bucket and link back by the same angle so they keep their attitude; the bucket also tilts
// by itself. Angles in degrees, speeds in degrees per second.
class FrontArrow : public Component {
public:
    static constexpr size_t kHoldButtons = 4;

    std::array<KeyGroup, 2> keys; // the arm's, the bucket's
    Ref<Transform> Det;
    Ref<Transform> arm;
    Ref<Transform> plate;
    Vector3 armRot;
    Vector3 plateRot;
    float DetSpeed = 0; // the link turns at armSpeed; kept for the scenes
    float armSpeed = 0;
    float plateSpeed = 0;
    float minArmAngle = 0, maxArmAngle = 0;
    float minDetAngle = 0, maxDetAngle = 0; // the arm's bounds stop the link; kept for the scenes
    float minPlateAngle = 0, maxPlateAngle = 0;
    std::array<CylinderPair, 5> cylinders; // T, J, K, H, C
    Ref<AudioSource> audioF;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    // A hold button's press and release.
    void Press(int button) { held_[size_t(button)] = true; }
    void Release(int button) { held_[size_t(button)] = false; }
    // The link's angles, turned back with the arm.
    const Vector3& LinkAngles() const { return detAngles_; }

    void indir();
    void kaldir();
    void kovaindir();
    void kovakaldir();

private:
    // A step is made whole or not at all: never clamped onto a bound.
    bool PlateStep(float d);
    bool ArmStep(float d);
    void OrderBounds();
    void KeyGroups();
    void ShowAngles();

    Vector3 detAngles_;
    std::array<bool, kHoldButtons> held_{};
};

} // namespace kivrana
