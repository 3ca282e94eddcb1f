/*
 * Runs a crane truck's switches together with their sounds, icons and cameras. Commands come from
 * keys polled in FrameStep or through the operations registered at the end. Several bool members
 * act as toggles: true means the feature is off and the next command turns it on. Lights,
 * indicators and the second trailer need a running engine to come on, but none to go off.
 */
#include "crane/ONOFFTruckCrane.h"

#include "cameras/CameraOrbitCar.h"
#include "crane/CarControllerCrane.h"
#include "crane/CarControllerTruck.h"
#include "crane/CraneController.h"
#include "crane/InfoPanelCrane.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "trucks/Trailer.h"

namespace kivrana {
namespace {

// Both colors are white and differ only in alpha: 50 of 255 leaves a dimmed icon at about a fifth
// of full opacity.
const Color kLit = Color::FromBytes(255, 255, 255, 255);
const Color kDim = Color::FromBytes(255, 255, 255, 50);

void SetIcon(const Ref<Image>& icon, const Color& c) {
    if (icon) {
        icon->color = c;
    }
}

} // namespace

// Engine and indicator clips share the AudioSource on the cameraCranTruck object. The result is
// null when the camera or its source is missing, so callers test it before playing.
AudioSource* ONOFFTruckCrane::CameraSource() const {
    return cameraCranTruck ? cameraCranTruck->GetGameObject()->GetComponent<AudioSource>() : nullptr;
}

// Engines: one runs at a time. The truck's running body has its collider; the crane's start
// turns the panel to the crane and lets crane work on again if the hook is out, its stop ends
// crane work.

template <class Drive> void ONOFFTruckCrane::EngineOn(EngineSwitch<Drive>& engine) {
    StartSequence(StartEngineIE());
    engine.On();
    indicatorsAllowed_ = true;
}

template <class Drive> void ONOFFTruckCrane::EngineOff(EngineSwitch<Drive>& engine) {
    engine.Off();
    starterReady_ = true;
    if (AudioSource* source = CameraSource()) {
        source->PlayOneShot(stopEngine, 1.0f);
    }
    // This bars a new blink sequence but does not end a running one; that takes the indicator key.
    indicatorsAllowed_ = false;
}

void ONOFFTruckCrane::StartTruck() {
    if (truckEngine.Runs()) {
        EngineOff(truckEngine);
    } else if (!craneEngine.Runs()) {
        EngineOn(truckEngine);
        FollowWithCamera(true);
    } else {
        // A start refused because the crane runs leaves here, before the collider step, so it
        // changes nothing.
        return;
    }
    if (com1) {
        EnableIfThere(com1->GetComponent<BoxCollider>(), truckEngine.Runs());
    }
}

void ONOFFTruckCrane::StartCrane() {
    if (craneEngine.Runs()) {
        EngineOff(craneEngine);
        if (craneController) {
            craneController->SetCraneWork(false);
        }
        PanelSwitch();
    } else if (!truckEngine.Runs()) {
        EngineOn(craneEngine);
        FollowWithCamera(false);
        PanelSwitch();
        CheckONHook();
    }
}

void ONOFFTruckCrane::FollowWithCamera(bool truck) {
    if (cameraOrbitCarScript) {
        cameraOrbitCarScript->FollowTruck(truck);
    }
}

// StartCrane calls this after the engine has changed over, for a start and a stop alike; a start
// refused by a running truck never gets here.
void ONOFFTruckCrane::PanelSwitch() {
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->PanelCrane();
        panel->IconPanelCrane();
    }
}

// Plays the starter, then brings in the running sound half a second later. The sequence is not
// told which engine started it, so it calls both switches. starterReady_ is cleared last and set
// again by EngineOff, which gives one starter sound per stop and start.
Sequence ONOFFTruckCrane::StartEngineIE() {
    if (!starterReady_) {
        co_return;
    }
    if (AudioSource* source = CameraSource()) {
        source->PlayOneShot(startEngine, 1.0f);
    }
    co_await WaitSeconds(0.5f);
    truckEngine.RunningSound();
    craneEngine.RunningSound();
    starterReady_ = false;
}

// Crane work.

void ONOFFTruckCrane::CraneWork(bool on) {
    // Two separate CraneController fields and the crane's drive take the same flag. Each is tested
    // on its own, so one left unset does not keep the others from switching.
    if (craneControllerScript) {
        craneControllerScript->SetCraneWork(on);
    }
    if (craneEngine.drive) {
        craneEngine.drive->SetCraneWork(on);
    }
    if (craneController) {
        craneController->SetCraneWork(on);
    }
    if (InfoPanelCraneScript) {
        InfoPanelCraneScript->StartCraneText();
    }
    // The flag holds what the next key press will ask for: after CraneWork(true) it is false, so
    // the key passes false. Setting it here keeps the key in step with vincaktif and vinckapali.
    keyOnCrane_ = !on;
}

void ONOFFTruckCrane::vincaktif() {
    CraneWork(true);
}

void ONOFFTruckCrane::vinckapali() {
    CraneWork(false);
}

void ONOFFTruckCrane::CheckONHook() {
    // A stowed hook leaves crane work as it was; only a hook already out resumes it at engine
    // start.
    if (craneControllerScript && !craneControllerScript->HookStowed()) {
        craneControllerScript->SetCraneWork(true);
    }
}

// Lights.

void ONOFFTruckCrane::HeadlightsON() {
    // The icon lights only along with an engine's lamps, so with both engines stopped nothing
    // changes.
    if (truckEngine.Runs()) {
        truckEngine.Headlights(true);
        SetIcon(headlightsImage, kLit);
    }
    if (craneEngine.Runs()) {
        craneEngine.Headlights(true);
        SetIcon(headlightsImage, kLit);
    }
}

void ONOFFTruckCrane::HeadlightsOFF() {
    // No running engine is asked for, so lamps can still be put out after their engine has
    // stopped.
    truckEngine.Headlights(false);
    craneEngine.Headlights(false);
    SetIcon(headlightsImage, kDim);
}

void ONOFFTruckCrane::TurnIndicatorIEOn() {
    // One half of a blink per call, chosen by blinkDark_. Lighting the lamps needs a running
    // engine, while the dark half clears both vehicles, so an engine stopped in mid-blink does not
    // keep its lamps lit.
    if (blinkDark_) {
        SetIcon(turnIndicatorImage, kDim);
        if (truckEngine.Runs()) {
            truckEngine.Indicators(true);
        }
        if (craneEngine.Runs()) {
            craneEngine.Indicators(true);
        }
        blinkDark_ = false;
    } else {
        SetIcon(turnIndicatorImage, kLit);
        truckEngine.Indicators(false);
        craneEngine.Indicators(false);
        blinkDark_ = true;
    }
}

Sequence ONOFFTruckCrane::TurnIndicatorIE() {
    // Never finishes by itself: IndicatorKey must keep the handle and stop it. Each half lasts
    // 0.35 s, so a full blink takes 0.7 s.
    for (;;) {
        TurnIndicatorIEOn();
        co_await WaitSeconds(0.35f);
    }
}

// Second trailer.

void ONOFFTruckCrane::OnTrailer2() {
    if (onTrailer2_) {
        // Showing the trailer needs a running truck and the join flag of trailerTruck. A refusal
        // returns before onTrailer2_ changes, so the same command can be tried again. Hiding has
        // no condition. dop1 and dop2 are always switched opposite to trailer2.
        if (!truckEngine.Runs() || !trailerTruck || !trailerTruck->key_joinTrailer_Bool) {
            return;
        }
        if (dop1) {
            dop1->SetActive(false);
        }
        if (dop2) {
            dop2->SetActive(false);
        }
        if (trailer2) {
            trailer2->SetActive(true);
        }
        onTrailer2_ = false;
        Log::Info("acti");
    } else {
        if (dop1) {
            dop1->SetActive(true);
        }
        if (dop2) {
            dop2->SetActive(true);
        }
        if (trailer2) {
            trailer2->SetActive(false);
        }
        onTrailer2_ = true;
        Log::Info("kapatti");
    }
}

void ONOFFTruckCrane::OnImageOnTraile() {
    // Works like OnTrailer2 with its own flag, but showing the two images asks only for a running
    // truck.
    if (onImageOnTrailer2_) {
        if (!truckEngine.Runs()) {
            return;
        }
        EnableIfThere(trailer2Image.Get(), true);
        EnableIfThere(iconFrame.Get(), true);
        onImageOnTrailer2_ = false;
    } else {
        EnableIfThere(trailer2Image.Get(), false);
        EnableIfThere(iconFrame.Get(), false);
        onImageOnTrailer2_ = true;
    }
}

// Keys, in frame order: camera, headlights, indicators, crane work.

void ONOFFTruckCrane::FrameStep() {
    // The key methods below read keyControllerScript without testing it, so this check has to come
    // before them.
    if (!keyControllerScript) {
        return;
    }
    CameraKey();
    HeadlightKey();
    IndicatorKey();
    CraneWorkKey();
}

void ONOFFTruckCrane::CameraKey() {
    if (!Input::GetKeyDown(keyControllerScript->cameraCraneA_B)) {
        return;
    }
    // The cabin view opens only while the truck's engine is off, but the way back is open at any
    // time. One camera is enabled as the other is disabled, and a refused press leaves the flag
    // alone.
    if (onCameraCabine_ && !truckEngine.Runs()) {
        EnableIfThere(cameraCranTruck.Get(), false);
        EnableIfThere(camCabine.Get(), true);
        onCameraCabine_ = false;
    } else if (!onCameraCabine_) {
        EnableIfThere(cameraCranTruck.Get(), true);
        EnableIfThere(camCabine.Get(), false);
        onCameraCabine_ = true;
    }
}

void ONOFFTruckCrane::HeadlightKey() {
    if (!Input::GetKeyDown(keyControllerScript->headlinghts)) {
        return;
    }
    if (keyHeadlights_) {
        HeadlightsON();
        keyHeadlights_ = false;
    } else {
        HeadlightsOFF();
        keyHeadlights_ = true;
    }
}

void ONOFFTruckCrane::IndicatorKey() {
    if (!Input::GetKeyDown(keyControllerScript->turning)) {
        return;
    }
    // Starting needs indicatorsAllowed_, stopping does not, so indicators left blinking when an
    // engine stops can still be turned off.
    if (keyTurnIndicator_ && indicatorsAllowed_) {
        turnIndicatorIE_ = StartSequence(TurnIndicatorIE());
        if (AudioSource* source = CameraSource()) {
            source->clip = turnIndicatorSound;
            source->Play();
        }
        keyTurnIndicator_ = false;
    } else if (!keyTurnIndicator_) {
        StopSequence(turnIndicatorIE_);
        SetIcon(turnIndicatorImage, kDim);
        if (AudioSource* source = CameraSource()) {
            source->Stop();
        }
        // The sequence may have been stopped in its lit half, so the lamps are put out explicitly.
        truckEngine.Indicators(false);
        craneEngine.Indicators(false);
        keyTurnIndicator_ = true;
    }
}

void ONOFFTruckCrane::CraneWorkKey() {
    if (!Input::GetKeyDown(keyControllerScript->onOffCrane) || !craneEngine.Runs() || !hookOnCrane_) {
        return;
    }
    CraneWork(keyOnCrane_);
}

KIVRANA_COMPONENT(ONOFFTruckCrane) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(startEngine);
    KV_FIELD(stopEngine);
    KV_FIELD(cameraCranTruck);
    KV_FIELD(camCabine);
    KV_FIELD(cameraOrbitCarScript);
    // Both engine switches have the same field names inside, so each is registered as a part under
    // its own name.
    type.PartAs(&ONOFFTruckCrane::truckEngine, "Truck");
    KV_FIELD(com1);
    KV_FIELD(dop1);
    KV_FIELD(dop2);
    KV_FIELD(trailer2);
    KV_FIELD(trailerTruck);
    KV_FIELD(trailer2Image);
    KV_FIELD(iconFrame);
    type.PartAs(&ONOFFTruckCrane::craneEngine, "Crane");
    KV_FIELD(craneControllerScript);
    KV_FIELD(headlightsImage);
    KV_FIELD(turnIndicatorImage);
    KV_FIELD(turnIndicatorSound);
    KV_FIELD(craneController);
    KV_FIELD(InfoPanelCraneScript);
    KV_OP(StartTruck);
    KV_OP(StartCrane);
    KV_OP(vincaktif);
    KV_OP(vinckapali);
    KV_OP(HeadlightsON);
    KV_OP(HeadlightsOFF);
    KV_OP(CheckONHook);
    KV_OP(TurnIndicatorIEOn);
    KV_OP(OnTrailer2);
    KV_OP(OnImageOnTraile);
    KV_STATE(TruckEngineRuns);
    KV_STATE(CraneEngineRuns);
    KV_STATE(HookIsOnCrane);
}

} // namespace kivrana
