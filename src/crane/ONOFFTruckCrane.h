#pragma once

#include "cameras/KeyController.h"
#include "crane/CarControllerCrane.h"
#include "crane/CarControllerTruck.h"
#include "crane/EngineSwitch.h"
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
    Ref<Camera> cameraCranTruck;
    Ref<Camera> camCabine;
    Ref<CameraOrbitCar> cameraOrbitCarScript;
    EngineSwitch<CarControllerTruck> truckEngine;
    Ref<GameObject> com1; // the truck's collider that only a running truck has
    Ref<GameObject> dop1;
    Ref<GameObject> dop2;
    Ref<GameObject> trailer2;
    Ref<Trailer> trailerTruck;
    Ref<Image> trailer2Image;
    Ref<Image> iconFrame;
    EngineSwitch<CarControllerCrane> craneEngine;
    Ref<CraneController> craneControllerScript;
    Ref<Image> headlightsImage;
    Ref<Image> turnIndicatorImage;
    std::shared_ptr<AudioClip> turnIndicatorSound;
    Ref<CraneController> craneController;
    Ref<InfoPanelCrane> InfoPanelCraneScript;

    void FrameStep() override;
    bool TruckEngineRuns() const override { return truckEngine.Runs(); }
    bool CraneEngineRuns() const { return craneEngine.Runs(); }
    // The starter sounds at the next engine start.
    bool StarterReady() const { return starterReady_; }
    bool CraneWorkOn() const { return !keyOnCrane_; }
    bool HeadlightsOn() const { return !keyHeadlights_; }
    bool IndicatorsOn() const { return !keyTurnIndicator_; }
    bool CabinView() const { return !onCameraCabine_; }
    bool SecondTrailerOn() const { return !onTrailer2_; }
    // Crane work may be switched while the hook hangs on the crane.
    void HookOnCrane(bool onCrane) { hookOnCrane_ = onCrane; }
    bool HookIsOnCrane() const { return hookOnCrane_; }

    void StartTruck();
    void StartCrane();
    void vincaktif();
    void vinckapali();
    void HeadlightsON();
    void HeadlightsOFF();
    void CheckONHook();
    void TurnIndicatorIEOn();
    void OnTrailer2();
    void OnImageOnTraile();
    Sequence StartEngineIE();
    Sequence TurnIndicatorIE();

private:
    template <class Drive> void EngineOn(EngineSwitch<Drive>& engine);
    template <class Drive> void EngineOff(EngineSwitch<Drive>& engine);
    void CraneWork(bool on);
    void CameraKey();
    void HeadlightKey();
    void IndicatorKey();
    void CraneWorkKey();
    AudioSource* CameraSource() const;
    void PanelSwitch();
    void FollowWithCamera(bool truck);

    SequenceHandle turnIndicatorIE_;
    bool starterReady_ = true;
    bool onTrailer2_ = true; // the second trailer is hidden
    bool onImageOnTrailer2_ = true;
    bool keyOnCrane_ = true;     // the crane work key switches it on
    bool onCameraCabine_ = true; // the orbit camera shows
    bool hookOnCrane_ = true;
    bool keyHeadlights_ = true;      // the headlight key switches them on
    bool keyTurnIndicator_ = true;   // the indicator key starts them
    bool blinkDark_ = true;          // the next blink lights them
    bool indicatorsAllowed_ = false; // an engine runs
};

} // namespace kivrana
