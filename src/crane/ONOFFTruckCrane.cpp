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

const Color kLit = Color::FromBytes(255, 255, 255, 255);
const Color kDim = Color::FromBytes(255, 255, 255, 50);

void SetIcon(const Ref<Image>& icon, const Color& c) {
    if (icon) {
        icon->color = c;
    }
}

void SetLights(const std::vector<Ref<Light>>& lights, bool on, size_t count) {
    for (size_t i = 0; i < lights.size() && i < count; ++i) {
        if (lights[i]) {
            lights[i]->SetEnabled(on);
        }
    }
}

void SetEmission(const std::shared_ptr<Material>& material, bool on) {
    if (!material) {
        return;
    }
    if (on) {
        material->EnableKeyword("_EMISSION");
    } else {
        material->DisableKeyword("_EMISSION");
    }
}

void Enable(Component* c, bool on) {
    if (c) {
        c->SetEnabled(on);
    }
}

constexpr size_t kAll = size_t(-1);

} // namespace

AudioSource* ONOFFTruckCrane::CameraSource() const {
    return cameraCranTruck ? cameraCranTruck->GetGameObject()->GetComponent<AudioSource>() : nullptr;
}

// Engines.

void ONOFFTruckCrane::StartTruck() {
    if (startTruck_Bool) {
        if (!onBlockCrane_Bool) {
            return;
        }
        TruckOn();
    } else {
        TruckOff();
    }
}

void ONOFFTruckCrane::TruckOn() {
    StartSequence(StartEngineIE());
    startEngineIE_Sound_Truck = true;
    onBlockTruck_Bool = false;
    Enable(carControllerTruck.Get(), true);
    if (com1) {
        Enable(com1->GetComponent<BoxCollider>(), true);
    }
    if (carControllerTruck) {
        carControllerTruck->keyHorn_Bool = true;
    }
    startTruck_Bool = false;
    if (cameraOrbitCarScript) {
        cameraOrbitCarScript->cameraCraneTruck = true;
    }
    turnIndicatorIE_Start_Bool = true;
}

void ONOFFTruckCrane::TruckOff() {
    Enable(carControllerTruck.Get(), false);
    startEngineIE_Sound_Truck = false;
    startEngineIE_Bool = true;
    if (com1) {
        Enable(com1->GetComponent<BoxCollider>(), false);
    }
    if (sound_Truck) {
        sound_Truck->Stop();
    }
    if (AudioSource* source = CameraSource()) {
        source->PlayOneShot(stopEngine, 1.0f);
    }
    onBlockTruck_Bool = true;
    if (carControllerTruck) {
        carControllerTruck->keyHorn_Bool = false;
    }
    startTruck_Bool = true;
    turnIndicatorIE_Start_Bool = false;
}

void ONOFFTruckCrane::StartCrane() {
    if (startCrane_Bool) {
        if (!onBlockTruck_Bool) {
            return;
        }
        CraneOn();
    } else {
        CraneOff();
    }
}

void ONOFFTruckCrane::PanelSwitch() {
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->PanelCrane();
        panel->IconPanelCrane();
    }
}

void ONOFFTruckCrane::CraneOn() {
    StartSequence(StartEngineIE());
    startEngineIE_Sound_Crane = true;
    onBlockCrane_Bool = false;
    Enable(carControllerCrane.Get(), true);
    if (carControllerCrane) {
        carControllerCrane->keyHorn_Bool = true;
    }
    turnIndicatorIE_Start_Bool = true;
    if (cameraOrbitCarScript) {
        cameraOrbitCarScript->cameraCraneTruck = false;
    }
    PanelSwitch();
    CheckONHook();
    startCrane_Bool = false;
}

void ONOFFTruckCrane::CraneOff() {
    Enable(carControllerCrane.Get(), false);
    startEngineIE_Sound_Crane = false;
    startEngineIE_Bool = true;
    if (sound_Crane) {
        sound_Crane->Stop();
    }
    if (AudioSource* source = CameraSource()) {
        source->PlayOneShot(stopEngine, 1.0f);
    }
    onBlockCrane_Bool = true;
    if (carControllerCrane) {
        carControllerCrane->keyHorn_Bool = false;
    }
    turnIndicatorIE_Start_Bool = false;
    if (craneController) {
        craneController->SetCraneWork(false);
    }
    PanelSwitch();
    startCrane_Bool = true;
}

Sequence ONOFFTruckCrane::StartEngineIE() {
    if (!startEngineIE_Bool) {
        co_return;
    }
    if (AudioSource* source = CameraSource()) {
        source->PlayOneShot(startEngine, 1.0f);
    }
    co_await WaitSeconds(0.5f);
    if (startEngineIE_Sound_Truck && sound_Truck) {
        sound_Truck->Play();
    }
    if (startEngineIE_Sound_Crane && sound_Crane) {
        sound_Crane->Play();
    }
    startEngineIE_Bool = false;
}

// Crane work.

void ONOFFTruckCrane::CraneWork(bool on) {
    if (craneControllerScript) {
        craneControllerScript->SetCraneWork(on);
    }
    if (carControllerCrane) {
        carControllerCrane->blockCarController = !on;
        carControllerCrane->minPitch = on ? 0.75f : 1.0f;
    }
    if (craneController) {
        craneController->SetCraneWork(on);
    }
    if (InfoPanelCraneScript) {
        InfoPanelCraneScript->StartCraneText();
    }
    keyOnCrane_Bool = !on;
}

void ONOFFTruckCrane::vincaktif() {
    CraneWork(true);
}

void ONOFFTruckCrane::vinckapali() {
    CraneWork(false);
}

void ONOFFTruckCrane::CheckONHook() {
    if (craneControllerScript && !craneControllerScript->HookStowed()) {
        craneControllerScript->SetCraneWork(true);
    }
}

// Lights.

void ONOFFTruckCrane::HeadlightsON() {
    if (!startTruck_Bool) {
        SetLights(headlights_Truck, true, 2);
        SetEmission(materialTruck, true);
        SetIcon(headlightsImage, kLit);
    }
    if (!startCrane_Bool) {
        SetLights(headlights_Crane, true, 2);
        SetEmission(materialCrane, true);
        SetIcon(headlightsImage, kLit);
    }
}

void ONOFFTruckCrane::HeadlightsOFF() {
    SetLights(headlights_Truck, false, 2);
    SetLights(headlights_Crane, false, 2);
    SetEmission(materialTruck, false);
    SetEmission(materialCrane, false);
    SetIcon(headlightsImage, kDim);
}

void ONOFFTruckCrane::TurnIndicatorIEOn() {
    if (turnIndicatorIE_Bool) {
        SetIcon(turnIndicatorImage, kDim);
        if (!startTruck_Bool) {
            SetLights(turnIndicatorTruck, true, kAll);
        }
        if (!startCrane_Bool) {
            SetLights(turnIndicatorCrane, true, kAll);
        }
        turnIndicatorIE_Bool = false;
    } else {
        SetIcon(turnIndicatorImage, kLit);
        SetLights(turnIndicatorTruck, false, kAll);
        SetLights(turnIndicatorCrane, false, kAll);
        turnIndicatorIE_Bool = true;
    }
}

Sequence ONOFFTruckCrane::TurnIndicatorIE() {
    for (;;) {
        TurnIndicatorIEOn();
        co_await WaitSeconds(0.35f);
    }
}

// Second trailer.

void ONOFFTruckCrane::OnTrailer2() {
    if (OnTrailer2_Bool) {
        if (startTruck_Bool || !trailerTruck || !trailerTruck->key_joinTrailer_Bool) {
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
        OnTrailer2_Bool = false;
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
        OnTrailer2_Bool = true;
        Log::Info("kapatti");
    }
}

void ONOFFTruckCrane::OnImageOnTraile() {
    if (OnImageOnTraile2) {
        if (startTruck_Bool) {
            return;
        }
        Enable(trailer2Image.Get(), true);
        Enable(iconFrame.Get(), true);
        OnImageOnTraile2 = false;
    } else {
        Enable(trailer2Image.Get(), false);
        Enable(iconFrame.Get(), false);
        OnImageOnTraile2 = true;
    }
}

// Keys, in frame order: camera, headlights, indicators, crane work.

void ONOFFTruckCrane::FrameStep() {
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
    if (onCameraCabine_Bool && onBlockTruck_Bool) {
        Enable(cameraCranTruck.Get(), false);
        Enable(camCabine.Get(), true);
        onCameraCabine_Bool = false;
    } else if (!onCameraCabine_Bool) {
        Enable(cameraCranTruck.Get(), true);
        Enable(camCabine.Get(), false);
        onCameraCabine_Bool = true;
    }
}

void ONOFFTruckCrane::HeadlightKey() {
    if (!Input::GetKeyDown(keyControllerScript->headlinghts)) {
        return;
    }
    if (keyHeadlights_Bool) {
        HeadlightsON();
        keyHeadlights_Bool = false;
    } else {
        HeadlightsOFF();
        keyHeadlights_Bool = true;
    }
}

void ONOFFTruckCrane::IndicatorKey() {
    if (!Input::GetKeyDown(keyControllerScript->turning)) {
        return;
    }
    if (keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
        turnIndicatorIE_ = StartSequence(TurnIndicatorIE());
        if (AudioSource* source = CameraSource()) {
            source->clip = turnIndicatorSound;
            source->Play();
        }
        keyTurnIndicator_Bool = false;
    } else if (!keyTurnIndicator_Bool) {
        StopSequence(turnIndicatorIE_);
        SetIcon(turnIndicatorImage, kDim);
        if (AudioSource* source = CameraSource()) {
            source->Stop();
        }
        SetLights(turnIndicatorTruck, false, kAll);
        SetLights(turnIndicatorCrane, false, kAll);
        keyTurnIndicator_Bool = true;
    }
}

void ONOFFTruckCrane::CraneWorkKey() {
    if (!Input::GetKeyDown(keyControllerScript->onOffCrane) || startCrane_Bool || !checkOoOffCraneTruck) {
        return;
    }
    CraneWork(keyOnCrane_Bool);
}

KIVRANA_COMPONENT(ONOFFTruckCrane) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(startEngine);
    KV_FIELD(stopEngine);
    KV_FIELD(startEngineIE_Bool);
    KV_FIELD(cameraCranTruck);
    KV_FIELD(camCabine);
    KV_FIELD(cameraOrbitCarScript);
    KV_FIELD(materialTruck);
    KV_FIELD(headlights_Truck);
    KV_FIELD(turnIndicatorTruck);
    KV_FIELD(carControllerTruck);
    KV_FIELD(sound_Truck);
    KV_FIELD(startEngineIE_Sound_Truck);
    KV_FIELD(startTruck_Bool);
    KV_FIELD(onBlockTruck_Bool);
    KV_FIELD(com1);
    KV_FIELD(dop1);
    KV_FIELD(dop2);
    KV_FIELD(trailer2);
    KV_FIELD(OnTrailer2_Bool);
    KV_FIELD(trailerTruck);
    KV_FIELD(trailer2Image);
    KV_FIELD(iconFrame);
    KV_FIELD(OnImageOnTraile2);
    KV_FIELD(materialCrane);
    KV_FIELD(headlights_Crane);
    KV_FIELD(turnIndicatorCrane);
    KV_FIELD(carControllerCrane);
    KV_FIELD(sound_Crane);
    KV_FIELD(startEngineIE_Sound_Crane);
    KV_FIELD(startCrane_Bool);
    KV_FIELD(onBlockCrane_Bool);
    KV_FIELD(keyOnCrane_Bool);
    KV_FIELD(craneControllerScript);
    KV_FIELD(onOffCrane_Bool);
    KV_FIELD(onCameraCabine_Bool);
    KV_FIELD(checkOoOffCraneTruck);
    KV_FIELD(headlightsImage);
    KV_FIELD(turnIndicatorImage);
    KV_FIELD(keyHeadlights_Bool);
    KV_FIELD(keyTurnIndicator_Bool);
    KV_FIELD(turnIndicatorSound);
    KV_FIELD(turnIndicatorIE_Bool);
    KV_FIELD(turnIndicatorIE_Start_Bool);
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
}

} // namespace kivrana
