#include "CraneTestRig.h"
#include "cameras/CameraOrbitCar.h"
#include "crane/CarControllerTruck.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "trucks/Trailer.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// The crane rig plus a truck drive, the switches, cameras, lights and engine sounds.
struct SwitchRig : CraneRig {
    SwitchRig() {
        keys->cameraCraneA_B = KeyCode::V;
        keys->headlinghts = KeyCode::L;
        keys->turning = KeyCode::I;
        keys->onOffCrane = KeyCode::O;
        GameObject* o = t.Create("Switches");
        sw = o->AddComponent<ONOFFTruckCrane>();
        sw->keyControllerScript = keys;
        GameObject* orbit = t.Create("OrbitCam");
        sw->cameraCranTruck = orbit->AddComponent<Camera>();
        orbitSource = orbit->AddComponent<AudioSource>();
        orbitSource->playOnAwake = false;
        sw->cameraOrbitCarScript = orbit->AddComponent<CameraOrbitCar>();
        sw->camCabine = t.Create("CabCam")->AddComponent<Camera>();
        sw->camCabine->SetEnabled(false);
        truckDrive = t.Create("TruckBody")->AddComponent<CarControllerTruck>();
        truckDrive->SetEnabled(false);
        sw->carControllerTruck = truckDrive;
        drive->SetEnabled(false);
        sw->carControllerCrane = drive;
        sw->craneControllerScript = crane;
        sw->craneController = crane;
        sw->InfoPanelCraneScript = panel;
        auto clip = AudioClip::Load("sounds/engine_crane.wav");
        sw->sound_Crane = t.Create("CraneSound")->AddComponent<AudioSource>();
        sw->sound_Truck = t.Create("TruckSound")->AddComponent<AudioSource>();
        for (AudioSource* s : {sw->sound_Crane.Get(), sw->sound_Truck.Get()}) {
            s->playOnAwake = false;
            s->clip = clip;
        }
        sw->com1 = t.Create("com1");
        com1Box = sw->com1->AddComponent<BoxCollider>();
        com1Box->SetEnabled(false);
        for (auto* lights : {&sw->headlights_Truck, &sw->headlights_Crane, &sw->turnIndicatorTruck,
                             &sw->turnIndicatorCrane}) {
            for (int i = 0; i < 3; ++i) {
                Light* l = t.Create("Light")->AddComponent<Light>();
                l->SetEnabled(false);
                lights->push_back(l);
            }
        }
        sw->materialCrane = std::make_shared<Material>();
        sw->materialTruck = std::make_shared<Material>();
        sw->headlightsImage = t.Create("HeadIcon")->AddComponent<Image>();
        sw->turnIndicatorImage = t.Create("TurnIcon")->AddComponent<Image>();
        t.Frames(1);
    }

    ONOFFTruckCrane* sw = nullptr;
    AudioSource* orbitSource = nullptr;
    CarControllerTruck* truckDrive = nullptr;
    BoxCollider* com1Box = nullptr;
};

TEST(EngineInterlock, OnlyOneEngineRunsAtATime) {
    SwitchRig rig;
    rig.sw->StartTruck();
    EXPECT_FALSE(rig.sw->startTruck_Bool);
    EXPECT_TRUE(rig.truckDrive->Enabled());
    EXPECT_TRUE(rig.truckDrive->keyHorn_Bool);
    EXPECT_TRUE(rig.com1Box->Enabled());
    EXPECT_TRUE(rig.sw->cameraOrbitCarScript->cameraCraneTruck);
    rig.sw->StartCrane();
    EXPECT_TRUE(rig.sw->startCrane_Bool);
    EXPECT_FALSE(rig.drive->Enabled());
    rig.sw->StartTruck();
    EXPECT_TRUE(rig.sw->startTruck_Bool);
    EXPECT_FALSE(rig.truckDrive->Enabled());
    EXPECT_FALSE(rig.com1Box->Enabled());
    rig.sw->StartCrane();
    EXPECT_FALSE(rig.sw->startCrane_Bool);
    EXPECT_TRUE(rig.drive->Enabled());
    EXPECT_FALSE(rig.sw->cameraOrbitCarScript->cameraCraneTruck);
    EXPECT_FALSE(rig.panel->panelCrane_Script); // the panel was shown
}

TEST(EngineInterlock, StartSequenceReadsTheFlagsAfterItsWait) {
    {
        SwitchRig rig;
        rig.sw->StartCrane();
        rig.t.RunFor(0.45);
        EXPECT_FALSE(rig.sw->sound_Crane->ClipPlaying());
        rig.t.RunFor(0.1);
        EXPECT_TRUE(rig.sw->sound_Crane->ClipPlaying());
        EXPECT_FALSE(rig.sw->sound_Truck->ClipPlaying());
        EXPECT_FALSE(rig.sw->startEngineIE_Bool);
    }
    {
        SwitchRig rig;
        rig.sw->StartCrane();
        rig.t.RunFor(0.3);
        rig.sw->StartCrane(); // stopped within the 0.5 s
        EXPECT_TRUE(rig.sw->startEngineIE_Bool);
        rig.t.RunFor(0.4);
        EXPECT_FALSE(rig.sw->sound_Crane->ClipPlaying());
    }
}

TEST(CraneWork, ButtonsSwitchDrivingPitchAndGearLetter) {
    SwitchRig rig;
    rig.sw->vincaktif();
    EXPECT_TRUE(rig.crane->CraneWork());
    EXPECT_FALSE(rig.drive->blockCarController);
    EXPECT_FLOAT_EQ(rig.drive->minPitch, 0.75f);
    EXPECT_EQ(rig.panel->textStartCrane->text, "D");
    EXPECT_FALSE(rig.sw->keyOnCrane_Bool);
    rig.sw->vincaktif();
    EXPECT_EQ(rig.panel->textStartCrane->text, "P");
    rig.sw->vinckapali();
    EXPECT_FALSE(rig.crane->CraneWork());
    EXPECT_TRUE(rig.drive->blockCarController);
    EXPECT_FLOAT_EQ(rig.drive->minPitch, 1);
    EXPECT_TRUE(rig.sw->keyOnCrane_Bool);
}

TEST(CraneWork, KeyNeedsTheCraneEngineAndAStowedHook) {
    SwitchRig rig;
    rig.Hold({KeyCode::O});
    EXPECT_FALSE(rig.crane->CraneWork());
    rig.sw->StartCrane();
    rig.sw->checkOoOffCraneTruck = false;
    rig.Hold({KeyCode::O});
    EXPECT_FALSE(rig.crane->CraneWork());
    rig.sw->checkOoOffCraneTruck = true;
    rig.Hold({KeyCode::O});
    EXPECT_TRUE(rig.crane->CraneWork());
    rig.Hold({KeyCode::O});
    EXPECT_FALSE(rig.crane->CraneWork());
}

TEST(CraneWork, EngineStartWithTheHookOutSwitchesCraneWorkOnAlone) {
    SwitchRig rig;
    rig.drive->blockCarController = true;
    rig.ReleaseHook();
    rig.sw->StartCrane();
    EXPECT_TRUE(rig.crane->CraneWork());
    EXPECT_TRUE(rig.drive->blockCarController);
    EXPECT_EQ(rig.panel->textStartCrane->text, "");
}

TEST(CraneWork, StoppingTheEngineLeavesDrivingOff) {
    SwitchRig rig;
    rig.sw->StartCrane();
    rig.sw->vincaktif();
    rig.sw->StartCrane();
    EXPECT_FALSE(rig.crane->CraneWork());
    rig.sw->StartCrane();
    EXPECT_FALSE(rig.drive->blockCarController);
}

TEST(Headlights, KeyFlipsItsFlagEvenWithNoEngine) {
    SwitchRig rig;
    rig.Hold({KeyCode::L});
    EXPECT_FALSE(rig.sw->keyHeadlights_Bool);
    EXPECT_FALSE(rig.sw->headlights_Crane[0]->Enabled());
    rig.sw->StartCrane();
    rig.Hold({KeyCode::L}); // runs HeadlightsOFF
    EXPECT_FALSE(rig.sw->headlights_Crane[0]->Enabled());
    EXPECT_FLOAT_EQ(rig.sw->headlightsImage->color.a * 255, 50);
    rig.Hold({KeyCode::L});
    EXPECT_TRUE(rig.sw->headlights_Crane[0]->Enabled());
    EXPECT_TRUE(rig.sw->headlights_Crane[1]->Enabled());
    EXPECT_FALSE(rig.sw->headlights_Crane[2]->Enabled());
    EXPECT_FALSE(rig.sw->headlights_Truck[0]->Enabled());
    EXPECT_TRUE(rig.sw->materialCrane->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(rig.sw->materialTruck->IsKeywordEnabled("_EMISSION"));
}

TEST(TurnIndicators, BlinkWhileAnEngineRunsAndStopOnTheKey) {
    SwitchRig rig;
    rig.Hold({KeyCode::I});
    EXPECT_TRUE(rig.sw->keyTurnIndicator_Bool); // no engine: nothing starts
    rig.sw->StartTruck();
    rig.Hold({KeyCode::I});
    EXPECT_FALSE(rig.sw->keyTurnIndicator_Bool);
    EXPECT_TRUE(rig.sw->turnIndicatorTruck[2]->Enabled());
    EXPECT_FALSE(rig.sw->turnIndicatorCrane[0]->Enabled());
    rig.t.RunFor(0.36);
    EXPECT_FALSE(rig.sw->turnIndicatorTruck[2]->Enabled());
    rig.t.RunFor(0.35);
    EXPECT_TRUE(rig.sw->turnIndicatorTruck[0]->Enabled());
    rig.Hold({KeyCode::I});
    EXPECT_TRUE(rig.sw->keyTurnIndicator_Bool);
    EXPECT_FALSE(rig.sw->turnIndicatorTruck[0]->Enabled());
    rig.t.RunFor(1);
    EXPECT_FALSE(rig.sw->turnIndicatorTruck[0]->Enabled());
}

TEST(Cameras, CabinCameraOnlyWhileTheTruckIsOff) {
    SwitchRig rig;
    rig.sw->StartTruck();
    rig.Hold({KeyCode::V});
    EXPECT_TRUE(rig.sw->cameraCranTruck->Enabled());
    EXPECT_TRUE(rig.sw->onCameraCabine_Bool);
    rig.sw->StartTruck();
    rig.Hold({KeyCode::V});
    EXPECT_FALSE(rig.sw->cameraCranTruck->Enabled());
    EXPECT_TRUE(rig.sw->camCabine->Enabled());
    rig.sw->StartTruck();
    rig.Hold({KeyCode::V}); // returning always works
    EXPECT_TRUE(rig.sw->cameraCranTruck->Enabled());
    EXPECT_FALSE(rig.sw->camCabine->Enabled());
}

TEST(SecondTrailer, ShownOnlyWithTheTruckRunningAndTheTrailerUncoupled) {
    SwitchRig rig;
    auto* trailer = rig.t.Create("Trailer")->AddComponent<Trailer>();
    rig.sw->trailerTruck = trailer;
    rig.sw->trailer2 = rig.t.Create("Trailer2");
    rig.sw->trailer2->SetActive(false);
    rig.sw->dop1 = rig.t.Create("dop1");
    rig.sw->OnTrailer2();
    EXPECT_FALSE(rig.sw->trailer2->ActiveSelf());
    rig.sw->StartTruck();
    trailer->key_joinTrailer_Bool = false;
    rig.sw->OnTrailer2();
    EXPECT_FALSE(rig.sw->trailer2->ActiveSelf());
    trailer->key_joinTrailer_Bool = true;
    rig.sw->OnTrailer2();
    EXPECT_TRUE(rig.sw->trailer2->ActiveSelf());
    EXPECT_FALSE(rig.sw->dop1->ActiveSelf());
    rig.sw->StartTruck();
    rig.sw->OnTrailer2(); // hiding needs nothing
    EXPECT_FALSE(rig.sw->trailer2->ActiveSelf());
    EXPECT_TRUE(rig.sw->OnTrailer2_Bool);
}

TEST(Switches, EveryOperationInAnyOrderWithNoReferencesIsHarmless) {
    TestEngine t;
    auto* sw = t.Create("Switches")->AddComponent<ONOFFTruckCrane>();
    for (int round = 0; round < 2; ++round) {
        sw->StartCrane();
        sw->vincaktif();
        sw->HeadlightsON();
        sw->TurnIndicatorIEOn();
        sw->OnTrailer2();
        sw->OnImageOnTraile();
        sw->StartCrane();
        sw->StartTruck();
        sw->HeadlightsOFF();
        sw->vinckapali();
        sw->CheckONHook();
        sw->StartTruck();
        t.RunFor(0.6);
    }
    EXPECT_TRUE(sw->startCrane_Bool);
    EXPECT_TRUE(sw->startTruck_Bool);
}

} // namespace
} // namespace kivrana::test
