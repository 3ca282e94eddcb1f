#pragma once

#include "cameras/KeyController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "trucks/TruckSwitch.h"

#include <memory>
#include <vector>

namespace kivrana {

class CameraOrbitCar;
class CarControllerCrane;
class CarControllerTruck;
class CraneController;
class InfoPanelCrane;
class Trailer;

// The crane truck's switches: engines of the truck and the crane (one at a time), crane work,
// headlights, indicators, the camera choice and the second trailer.
class ONOFFTruckCrane : public TruckSwitch {
public:
    Ref<KeyController> keyControllerScript;
    std::shared_ptr<AudioClip> startEngine;
    std::shared_ptr<AudioClip> stopEngine;
    bool startEngineIE_Bool = true;
    Ref<Camera> cameraCranTruck;
    Ref<Camera> camCabine;
    Ref<CameraOrbitCar> cameraOrbitCarScript;
    std::shared_ptr<Material> materialTruck;
    std::vector<Ref<Light>> headlights_Truck;
    std::vector<Ref<Light>> turnIndicatorTruck;
    Ref<CarControllerTruck> carControllerTruck;
    Ref<AudioSource> sound_Truck;
    bool startEngineIE_Sound_Truck = false;
    bool startTruck_Bool = true;   // the truck's engine is off
    bool onBlockTruck_Bool = true; // the truck's engine is off (the crane may start)
    Ref<GameObject> com1;
    Ref<GameObject> dop1;
    Ref<GameObject> dop2;
    Ref<GameObject> trailer2;
    bool OnTrailer2_Bool = true;
    Ref<Trailer> trailerTruck;
    Ref<Image> trailer2Image;
    Ref<Image> iconFrame;
    bool OnImageOnTraile2 = true;
    std::shared_ptr<Material> materialCrane;
    std::vector<Ref<Light>> headlights_Crane;
    std::vector<Ref<Light>> turnIndicatorCrane;
    Ref<CarControllerCrane> carControllerCrane;
    Ref<AudioSource> sound_Crane;
    bool startEngineIE_Sound_Crane = false;
    bool startCrane_Bool = true;   // the crane's engine is off
    bool onBlockCrane_Bool = true; // the crane's engine is off (the truck may start)
    bool keyOnCrane_Bool = true;
    Ref<CraneController> craneControllerScript;
    bool onOffCrane_Bool = true; // not read
    bool onCameraCabine_Bool = true;
    bool checkOoOffCraneTruck = true;
    Ref<Image> headlightsImage;
    Ref<Image> turnIndicatorImage;
    bool keyHeadlights_Bool = true;
    bool keyTurnIndicator_Bool = true;
    std::shared_ptr<AudioClip> turnIndicatorSound;
    bool turnIndicatorIE_Bool = true;
    bool turnIndicatorIE_Start_Bool = false;
    Ref<CraneController> craneController;
    Ref<InfoPanelCrane> InfoPanelCraneScript;

    void FrameStep() override;
    bool TruckEngineRuns() const override { return !startTruck_Bool; }

    void StartTruck();
    void StartCrane();
    void vincaktif();
    void vinckapali();
    void HeadlightsON();
    void HeadlightsOFF();
    void CheckONHook();
    // Crane work may be switched while the hook hangs on the crane.
    void HookOnCrane(bool onCrane) { checkOoOffCraneTruck = onCrane; }
    void TurnIndicatorIEOn();
    void OnTrailer2();
    void OnImageOnTraile();
    Sequence StartEngineIE();
    Sequence TurnIndicatorIE();

private:
    void TruckOn();
    void TruckOff();
    void CraneOn();
    void CraneOff();
    void CraneWork(bool on);
    void CameraKey();
    void HeadlightKey();
    void IndicatorKey();
    void CraneWorkKey();
    AudioSource* CameraSource() const;
    void PanelSwitch();

    SequenceHandle turnIndicatorIE_;
};

} // namespace kivrana
