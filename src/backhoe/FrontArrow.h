#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kivrana {

// The front loader's lift arm with its bucket and link: the arm swings within its bounds and turns
// the bucket and link back by the same angle so they keep their attitude; the bucket also tilts
// by itself. Angles in degrees, speeds in degrees per second.
class FrontArrow : public Component {
public:
    KeyCode KeyFOR1 = KeyCode::None;
    KeyCode KeyAB1 = KeyCode::None;
    KeyCode KeyBAK1 = KeyCode::None;
    KeyCode KeyFOR2 = KeyCode::None;
    KeyCode KeyAB2 = KeyCode::None;
    KeyCode KeyBAK2 = KeyCode::None;
    Ref<Transform> Det;
    Ref<Transform> arm;
    Ref<Transform> plate;
    Vector3 armRot;
    Vector3 plateRot;
    Vector3 DetRot;
    float DetSpeed = 0; // the link turns at armSpeed; kept for the scenes
    float armSpeed = 0;
    float plateSpeed = 0;
    float minArmAngle = 0, maxArmAngle = 0;
    float minDetAngle = 0, maxDetAngle = 0; // the arm's bounds stop the link; kept for the scenes
    float minPlateAngle = 0, maxPlateAngle = 0;
    Ref<Transform> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C;
    Ref<AudioSource> audioF;
    bool pressing = false;
    bool presiki = false;
    bool kova = false;
    bool kovaa = false;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    void indirbuton() { pressing = true; }
    void indirbutondur() { pressing = false; }
    void kaldirbuton() { presiki = true; }
    void kaldirbutondur() { presiki = false; }
    void butononkovakaldir() { kova = true; }
    void butononkovakaldirdur() { kova = false; }
    void butononkovaindir() { kovaa = true; }
    void butononkovaindirdur() { kovaa = false; }

    void indir();
    void kaldir();
    void kovaindir();
    void kovakaldir();

private:
    // A step is made whole or not at all: never clamped onto a bound.
    bool PlateStep(float d);
    bool ArmStep(float d);
    void HoldButtonSteps();
    void OrderBounds();
    void KeyGroups();
    void ShowAngles();
};

} // namespace kivrana
