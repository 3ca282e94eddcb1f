#pragma once

#include "cameras/KeyController.h"
#include "crane/CraneParts.h"
#include "machines/CylinderPair.h"
#include "machines/TwoPositionSlide.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

#include <array>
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
    // The hold buttons, in the order their steps are made each frame.
    enum HoldButton {
        kBeamsOut,
        kBeamsIn,
        kJacksOut,
        kJacksIn,
        kBoomExtend,
        kBoomRetract,
        kBoomLower,
        kBoomRaise,
        kSlewRight,
        kSlewLeft,
        kHookLower,
        kHookRaise,
        kHoldButtons
    };

    Ref<KeyController> keyControllerScript;
    Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr;
    Ref<InfoPanelCrane> InfoPanelCraneScript;
    Ref<CarControllerCrane> carControllerCraneScript;
    Ref<Transform> rotationCrane;
    float speedRotationCrane = 0; // deg/s
    BoomLuff luff;
    CylinderPair boomCylinder;
    Telescope telescope;
    HookStow stow;
    float limitHook = 0;  // m, the hook's cable length
    float speedHoock = 0; // m/s
    Ref<HookCrane> hookCraneScript;
    Outriggers outriggers;
    std::array<Cable, 5> cables; // the boom's, then the hook's four

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    // A hold button's press and release.
    void Press(int button) { held_[size_t(button)] = true; }
    void Release(int button) { held_[size_t(button)] = false; }
    // One frame of a lever (slew right, boom up, telescope out, hook up for a positive rate) at
    // the rate's share of the movement's speed.
    void Lever(int i, float rate);

    // The state a player sees, for whatever guides or shows it.
    bool HookFree() const; // hanging on its cable, by key or button
    bool BeamsOut() const; // all four at their out stops
    bool JacksDown() const;
    float BoomRaise() const { return luff.maxValue - boomAngles_.x; } // degrees above its lowest

    // Movement steps, one frame each.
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
    void Rack(int i);
    void Support(int i);
    void SoundPitchCraneON();

    // Hook and cables.
    void hokac();
    void hokkapat();
    void OnOffHook();
    // The hook as the player frees and stows it, by key or button; the boom keys follow it.
    void FreeHook();
    void StowHook(); // only with the boom home, all three counters at 0
    void CheckIsKin();
    void DrawCable(int i);

    // The crane's work switched on or off with its engine.
    void SetCraneWork(bool on) { craneWork_ = on; }
    bool WorkOn() const { return craneWork_; }
    // The hook hangs on the crane (stowed), not on its cable.
    bool HookStowed() const { return onHook_; }
    // The boom moves only with the hook off its stow.
    bool BoomFree() const { return startArrow_; }
    // The hook's cable is long enough to be wound in.
    bool HookMayRise() const { return stopHook_; }
    const Vector3& BoomAngles() const { return boomAngles_; }
    bool SectionsRetracting() const { return retract_; }
    bool RackUp(int i) const { return rackUp_[size_t(i)]; }
    bool SupportOut(int i) const { return supportOut_[size_t(i)]; }

private:
    void HookWork();
    void KeySteps();
    void BoomKeys();
    void HookKey();
    void OutriggerKeys();
    void OutriggerKey(const ABKeys& keys, bool& forward, void (CraneController::*step)(int), int i);
    void Luff(float delta);

    Vector3 boomAngles_;
    bool retract_ = true;
    bool onHook_ = true;
    bool stopHook_ = true;
    bool startArrow_ = false;
    bool craneWork_ = false;
    std::array<bool, 4> rackUp_{true, true, true, true};
    std::array<bool, 4> supportOut_{true, true, true, true};
    std::array<bool, kHoldButtons> held_{};
    float pace_ = 1; // the share of their speeds this frame's moves make, set by what drives them
};

} // namespace kivrana
