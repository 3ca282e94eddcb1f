#pragma once

#include "machines/RotAxis.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <cstdint>
#include <vector>

namespace kivrana {

// Tips a dump body about one axis within an angle range, swings its tailgate and keeps the two
// halves of the tipping ram facing each other.
class TruckController : public Component {
public:
    Ref<Rigidbody> rbT;                               // not read
    Ref<Transform> centerOffMass;                     // not read
    std::vector<Ref<Transform>> wheelModelsTransform; // not read
    std::vector<Ref<WheelCollider>> wheelCollider;
    Ref<Transform> Arrow_Rotate;
    float minValue = 0;          // deg
    float maxValue = 0;          // deg
    float Arrow_RotateSpeed = 0; // deg/s
    Vector3 myRotation;          // deg
    KeyCode Arrow_Rotate_keyA = KeyCode::None;
    KeyCode Arrow_Rotate_keyA_B = KeyCode::None;
    KeyCode Arrow_Rotate_keyB = KeyCode::None;
    Ref<GameObject> HidrolikBtop;
    RotAxis myRotAxis = RotAxis::XAxis;
    bool arronRot = true; // true makes the angle grow
    Ref<Transform> pisA;
    Ref<Transform> pisB;
    KeyCode key = KeyCode::None;
    float angelFB = 0; // deg
    float smooth = 0.3f;
    Quaternion tRotation;
    bool a = true; // the tailgate is closed: the next toggle opens it
    Ref<Transform> my_object;
    float BraceT = 0;                  // not read
    std::vector<float> rotationValues; // not read
    bool kal = false;
    bool indir = false;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    void damperacbuton() { kal = true; }
    void damperacbutondur() { kal = false; }
    void damperkapatbuton() { indir = true; }
    void damperkapatbutondur() { indir = false; }
    void damperac();
    void damperkapat();
    void kapakac();
    void kapakkapat();
    void Arrow_Rot();

private:
    void TippingKeys();
    void TailgateKey();
};

} // namespace kivrana
