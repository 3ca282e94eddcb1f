#pragma once

#include "cameras/KeyController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

#include <vector>

namespace kivrana {

class CarControllerCrane;
class HookCrane;
class InfoPanelCrane;
class ONOFFTruckCrane;

// The crane superstructure: slewing, luffing, telescoping, jacks, support beams, the hook's stow
// state and its cables. Hold buttons and keys both drive it; the panel counts the movements.
class CraneController : public Component {
public:
    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr;
    Ref<InfoPanelCrane> InfoPanelCraneScript;
    Ref<CarControllerCrane> carControllerCraneScript;
    Ref<Transform> rotationCrane;
    float speedRotationCrane = 0; // deg/s
    Vector3 rotChek;              // not read
    float panelRotation = 0;      // not read
    Ref<Transform> arrow0;
    float minValueArrow0 = 0; // deg
    float maxValueArrow0 = 0; // deg
    float speedArrow0 = 0;    // deg/s
    Vector3 myRotationArrow0; // deg
    Ref<Transform> pisA;
    Ref<Transform> pisB;
    std::vector<Ref<Transform>> arrowFor;
    Vector3 forArrow_0, backArrow_0, forArrow_1, backArrow_1, forArrow_2, backArrow_2, forArrow_3,
        backArrow_3;
    float speedArrowFor = 0; // m/s
    bool arrowFor_Bool = true;
    bool onHook_Bool = true;
    Ref<Rigidbody> arrowToHook;
    Ref<GameObject> dopCable;
    Ref<GameObject> hook;
    Ref<Transform> onHookPoint;
    float limitHook = 0; // m
    bool stopHook = true;
    float speedHoock = 0; // m/s
    Ref<HookCrane> hookCraneScript;
    bool startArrow_Bool = false;
    Ref<Transform> rackFL, rackFR, rackBL, rackBR;
    Vector3 uPRackFL, downRackFL, uPRackFR, downRackFR, uPRackBL, downRackBL, uPRackBR, downRackBR;
    bool rackFL_Bool = true, rackFR_Bool = true, rackBL_Bool = true, rackBR_Bool = true;
    Ref<Transform> supportFL, supportFR, supportBL, supportBR;
    Vector3 forSupportFL, backSupportFL, forSupportFR, backSupportFR, forSupportBL, backSupportBL,
        forSupportBR, backSupportBR;
    bool supportFL_Bool = true, supportFR_Bool = true, supportBL_Bool = true, supportBR_Bool = true;
    float speedRack = 0;    // m/s
    float speedSupport = 0; // m/s
    bool onOffCrane_Bool = false;
    Ref<LineRenderer> cableArrow1, cableHook1, cableHook2, cableHook3, cableHook4;
    Ref<Transform> pointCable_1A, pointCable_2A;
    Ref<Transform> pointHook1A, pointHook2A, pointHook1B, pointHook2B, pointHook1C, pointHook2C, pointHook1D,
        pointHook2D;
    bool kolindir = false, kolkaldir = false, kabinsag = false, kabinsol = false, halatindir = false,
         halatkaldir = false, koluzat = false, kolkisalt = false, ayaklarac = false, ayaklarkapat = false,
         ayakgenislet = false, ayakdaralt = false;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    // The state a player sees, for whatever guides or shows it.
    bool WorkOn() const { return onOffCrane_Bool; }
    bool HookFree() const; // hanging on its cable, by key or button
    bool BeamsOut() const; // all four at their out stops
    bool JacksDown() const;
    float BoomRaise() const { return maxValueArrow0 - myRotationArrow0.x; } // degrees above its lowest

    // Hold buttons: press sets the flag, release clears it.
    void ayakgenisac() { ayakgenislet = true; }
    void ayakgenisacdur() { ayakgenislet = false; }
    void ayakdaraltkapat() { ayakdaralt = true; }
    void ayakdaraltkapatdur() { ayakdaralt = false; }
    void ayaklariactir() { ayaklarac = true; }
    void ayaklaractirdur() { ayaklarac = false; }
    void ayaklarikapattir() { ayaklarkapat = true; }
    void ayaklarkapattirdur() { ayaklarkapat = false; }
    void koluzatac() { koluzat = true; }
    void koluzaltdur() { koluzat = false; }
    void kolkisaltac() { kolkisalt = true; }
    void kolkisaltdur() { kolkisalt = false; }
    void koluindir() { kolindir = true; }
    void kolindirdur() { kolindir = false; }
    void kolukaldir() { kolkaldir = true; }
    void kolkaldirdur() { kolkaldir = false; }
    void kabinsagac() { kabinsag = true; }
    void kabinsagacdur() { kabinsag = false; }
    void kabinsolac() { kabinsol = true; }
    void kabinsolacdur() { kabinsol = false; }
    void halatindirac() { halatindir = true; }
    void halatindiracdur() { halatindir = false; }
    void halatkaldirac() { halatkaldir = true; }
    void halatkaldiracdur() { halatkaldir = false; }

    // Movement steps.
    void ayaksistemgenislet();
    void ayaksistemdaralt();
    void ayaksistemac();
    void ayaksistemkapat();
    void kolsistemuzat();
    void kolsistemkisalt();
    void kolsistemindir();
    void kolsistemkaldir();
    void kabinsagcalistir();
    void kabinsolcalistir();
    void halatsistemindir();
    void halatsistemkaldir();

    void Arron0UP();
    void Arron0DOWN();
    void ArrowFor();
    void RackFL();
    void RackFR();
    void RackBL();
    void RackBR();
    void SupportFL();
    void SupportFR();
    void SupportBL();
    void SupportBR();
    void SoundPitchCraneON();

    // Hook and cables.
    void hokac();
    void hokkapat();
    void OnOffHook();
    // The hook as the player frees and stows it, by key or button; the boom keys follow it.
    void FreeHook();
    void StowHook(); // only with the boom home, all three counters at 0
    void CheckIsKin();
    void ArrowCableLine();
    void HookCableLine1();
    void HookCableLine2();
    void HookCableLine3();
    void HookCableLine4();

private:
    void HoldButtonSteps();
    void HookWork();
    void KeySteps();
    void BoomKeys();
    void HookKey();
    void OutriggerKeys();
    void Luff(float delta);
    void PanelBoomAngle(float sign);
    void PanelTelescope(float sign);
};

} // namespace kivrana
