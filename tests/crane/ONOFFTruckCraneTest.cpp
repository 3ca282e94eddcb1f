/*
 * Tests the switch component that shares one vehicle between a truck engine and a crane engine.
 * SwitchRig gives it both drives, two cameras, and lights, sounds and materials for each side.
 * StartTruck() and StartCrane() are toggles, and each refuses to start while the other engine
 * runs; crane work, lights, indicators, the cabin view and the second trailer then depend on that
 * engine state. Tests call the switch methods directly or hold the bound key, which can have
 * conditions that the method lacks. Where timing matters they run the clock just short of a step
 * and then past it.
 */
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
        // The orbit camera starts on and the cabin camera off, and both drives start disabled, so
        // a test can tell from the enabled states alone what a switch has changed.
        sw->camCabine->SetEnabled(false);
        truckDrive = t.Create("TruckBody")->AddComponent<CarControllerTruck>();
        truckDrive->SetEnabled(false);
        sw->truckEngine.drive = truckDrive;
        drive->SetEnabled(false);
        sw->craneEngine.drive = drive;
        // Both fields refer to the same crane, so the switches see one work state whichever of the
        // two they use.
        sw->craneControllerScript = crane;
        sw->craneController = crane;
        sw->InfoPanelCraneScript = panel;
        auto clip = AudioClip::Load("sounds/engine_crane.wav");
        sw->craneEngine.sound = t.Create("CraneSound")->AddComponent<AudioSource>();
        sw->truckEngine.sound = t.Create("TruckSound")->AddComponent<AudioSource>();
        for (AudioSource* s : {sw->craneEngine.sound.Get(), sw->truckEngine.sound.Get()}) {
            // With play on awake off, a clip heard later can only have been started by the engine
            // sequence.
            s->playOnAwake = false;
            s->clip = clip;
        }
        sw->com1 = t.Create("com1");
        com1Box = sw->com1->AddComponent<BoxCollider>();
        com1Box->SetEnabled(false);
        for (auto* lights : {&sw->truckEngine.headlights, &sw->craneEngine.headlights,
                             &sw->truckEngine.turnIndicators, &sw->craneEngine.turnIndicators}) {
            // Three lights in each list let a test see which indexes a switch really uses:
            // headlights light only the first two, while the indicators use the third as well.
            for (int i = 0; i < 3; ++i) {
                Light* l = t.Create("Light")->AddComponent<Light>();
                l->SetEnabled(false);
                lights->push_back(l);
            }
        }
        // Each side has its own material, so the emission keyword can be on for one and off for
        // the other.
        sw->craneEngine.material = std::make_shared<Material>();
        sw->truckEngine.material = std::make_shared<Material>();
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
    EXPECT_TRUE(rig.sw->TruckEngineRuns());
    EXPECT_TRUE(rig.truckDrive->Enabled());
    EXPECT_TRUE(rig.truckDrive->keyHorn_Bool);
    EXPECT_TRUE(rig.com1Box->Enabled());
    EXPECT_TRUE(rig.sw->cameraOrbitCarScript->FollowsTruck());
    // The truck still runs, so this call is refused and changes nothing. The next StartTruck() is
    // the one that stops the truck, and only then does the same crane call succeed.
    rig.sw->StartCrane();
    EXPECT_FALSE(rig.sw->CraneEngineRuns());
    EXPECT_FALSE(rig.drive->Enabled());
    rig.sw->StartTruck();
    EXPECT_FALSE(rig.sw->TruckEngineRuns());
    EXPECT_FALSE(rig.truckDrive->Enabled());
    EXPECT_FALSE(rig.com1Box->Enabled());
    rig.sw->StartCrane();
    EXPECT_TRUE(rig.sw->CraneEngineRuns());
    EXPECT_TRUE(rig.drive->Enabled());
    EXPECT_FALSE(rig.sw->cameraOrbitCarScript->FollowsTruck());
    EXPECT_FALSE(rig.panel->panelCrane_Script); // the panel was shown
}

TEST(EngineInterlock, StartSequenceReadsTheFlagsAfterItsWait) {
    {
        SwitchRig rig;
        rig.sw->StartCrane();
        // The sound begins 0.5 s after the start. At 0.45 s it must be silent, and at 0.55 s it
        // must play, on the crane's source only.
        rig.t.RunFor(0.45);
        EXPECT_FALSE(rig.sw->craneEngine.sound->ClipPlaying());
        rig.t.RunFor(0.1);
        EXPECT_TRUE(rig.sw->craneEngine.sound->ClipPlaying());
        EXPECT_FALSE(rig.sw->truckEngine.sound->ClipPlaying());
        EXPECT_FALSE(rig.sw->StarterReady());
    }
    {
        SwitchRig rig;
        rig.sw->StartCrane();
        rig.t.RunFor(0.3);
        // The second call stops the engine at 0.3 s, while the sequence is still waiting. By 0.7 s
        // the wait is over, but the sequence reads the engine flag then and not at its start, so
        // no sound follows.
        rig.sw->StartCrane(); // stopped within the 0.5 s
        EXPECT_TRUE(rig.sw->StarterReady());
        rig.t.RunFor(0.4);
        EXPECT_FALSE(rig.sw->craneEngine.sound->ClipPlaying());
    }
}

// vincaktif() turns crane work on, unblocks the drive and lowers minPitch to 0.75; vinckapali()
// sets all three back the other way.
TEST(CraneWork, ButtonsSwitchDrivingPitchAndGearLetter) {
    SwitchRig rig;
    rig.sw->vincaktif();
    EXPECT_TRUE(rig.crane->WorkOn());
    EXPECT_FALSE(rig.drive->blockCarController);
    EXPECT_FLOAT_EQ(rig.drive->minPitch, 0.75f);
    EXPECT_EQ(rig.panel->textStartCrane->text, "D");
    EXPECT_TRUE(rig.sw->CraneWorkOn());
    // The letter alternates with each call instead of following the work state, so a second
    // vincaktif() in a row gives "P".
    rig.sw->vincaktif();
    EXPECT_EQ(rig.panel->textStartCrane->text, "P");
    rig.sw->vinckapali();
    EXPECT_FALSE(rig.crane->WorkOn());
    EXPECT_TRUE(rig.drive->blockCarController);
    EXPECT_FLOAT_EQ(rig.drive->minPitch, 1);
    EXPECT_FALSE(rig.sw->CraneWorkOn());
}

// The key has two conditions, tried one at a time: first no engine, then an engine with the hook
// reported as out. HookOnCrane() sets the second without needing a real hook in the rig.
TEST(CraneWork, KeyNeedsTheCraneEngineAndAStowedHook) {
    SwitchRig rig;
    rig.Hold({KeyCode::O});
    EXPECT_FALSE(rig.crane->WorkOn());
    rig.sw->StartCrane();
    rig.sw->HookOnCrane(false);
    rig.Hold({KeyCode::O});
    EXPECT_FALSE(rig.crane->WorkOn());
    rig.sw->HookOnCrane(true);
    rig.Hold({KeyCode::O});
    EXPECT_TRUE(rig.crane->WorkOn());
    rig.Hold({KeyCode::O});
    EXPECT_FALSE(rig.crane->WorkOn());
}

TEST(CraneWork, EngineStartWithTheHookOutSwitchesCraneWorkOnAlone) {
    SwitchRig rig;
    // The rig leaves this flag false, so it is set first; finding it still true shows that the
    // engine start turned on crane work without unblocking the drive.
    rig.drive->blockCarController = true;
    // The hook has to be out before the engine starts, because the start itself is what turns
    // crane work on here. The gear text stays empty, as vincaktif() is not involved.
    rig.ReleaseHook();
    rig.sw->StartCrane();
    EXPECT_TRUE(rig.crane->WorkOn());
    EXPECT_TRUE(rig.drive->blockCarController);
    EXPECT_EQ(rig.panel->textStartCrane->text, "");
}

TEST(CraneWork, StoppingTheEngineLeavesDrivingOff) {
    SwitchRig rig;
    rig.sw->StartCrane();
    rig.sw->vincaktif();
    // This call stops the engine, which ends crane work too. After the restart below,
    // blockCarController reads false, the value that vincaktif() also sets.
    rig.sw->StartCrane();
    EXPECT_FALSE(rig.crane->WorkOn());
    rig.sw->StartCrane();
    EXPECT_FALSE(rig.drive->blockCarController);
}

TEST(Headlights, KeyFlipsItsFlagEvenWithNoEngine) {
    SwitchRig rig;
    // With no engine the press changes the flag but lights nothing. The next press, with the crane
    // running, therefore turns the flag off, and only the third one lights the lamps.
    rig.Hold({KeyCode::L});
    EXPECT_TRUE(rig.sw->HeadlightsOn());
    EXPECT_FALSE(rig.sw->craneEngine.headlights[0]->Enabled());
    rig.sw->StartCrane();
    rig.Hold({KeyCode::L}); // runs HeadlightsOFF
    EXPECT_FALSE(rig.sw->craneEngine.headlights[0]->Enabled());
    // HeadlightsOFF leaves the icon visible but faint, with an alpha of 50 out of 255.
    EXPECT_FLOAT_EQ(rig.sw->headlightsImage->color.a * 255, 50);
    rig.Hold({KeyCode::L});
    EXPECT_TRUE(rig.sw->craneEngine.headlights[0]->Enabled());
    EXPECT_TRUE(rig.sw->craneEngine.headlights[1]->Enabled());
    EXPECT_FALSE(rig.sw->craneEngine.headlights[2]->Enabled());
    EXPECT_FALSE(rig.sw->truckEngine.headlights[0]->Enabled());
    EXPECT_TRUE(rig.sw->craneEngine.material->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(rig.sw->truckEngine.material->IsKeywordEnabled("_EMISSION"));
}

TEST(TurnIndicators, BlinkWhileAnEngineRunsAndStopOnTheKey) {
    SwitchRig rig;
    rig.Hold({KeyCode::I});
    // Unlike the headlights, the indicators do not remember a press made without an engine, so the
    // first press after the start turns them on and not off.
    EXPECT_FALSE(rig.sw->IndicatorsOn()); // no engine: nothing starts
    rig.sw->StartTruck();
    rig.Hold({KeyCode::I});
    EXPECT_TRUE(rig.sw->IndicatorsOn());
    EXPECT_TRUE(rig.sw->truckEngine.turnIndicators[2]->Enabled());
    EXPECT_FALSE(rig.sw->craneEngine.turnIndicators[0]->Enabled());
    // The lamps light at once, are dark by 0.36 s and lit again by 0.71 s, so each phase lasts
    // about 0.35 s.
    rig.t.RunFor(0.36);
    EXPECT_FALSE(rig.sw->truckEngine.turnIndicators[2]->Enabled());
    rig.t.RunFor(0.35);
    EXPECT_TRUE(rig.sw->truckEngine.turnIndicators[0]->Enabled());
    rig.Hold({KeyCode::I});
    EXPECT_FALSE(rig.sw->IndicatorsOn());
    EXPECT_FALSE(rig.sw->truckEngine.turnIndicators[0]->Enabled());
    // One second is longer than two phases, so a blink step still waiting from before the key
    // press would have run by now.
    rig.t.RunFor(1);
    EXPECT_FALSE(rig.sw->truckEngine.turnIndicators[0]->Enabled());
}

// The truck engine blocks only the way into the cabin. It is started again while the cabin view is
// on, to show that the way back has no such condition.
TEST(Cameras, CabinCameraOnlyWhileTheTruckIsOff) {
    SwitchRig rig;
    rig.sw->StartTruck();
    rig.Hold({KeyCode::V});
    EXPECT_TRUE(rig.sw->cameraCranTruck->Enabled());
    EXPECT_FALSE(rig.sw->CabinView());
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
    // Two conditions are needed to show the trailer, so each is left out once: here the truck is
    // off, and below it runs with key_joinTrailer_Bool false. Only with both met does the trailer
    // appear, and dop1 is hidden in exchange.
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
    EXPECT_FALSE(rig.sw->SecondTrailerOn());
}

// Each engine is toggled twice in a round, the crane before the truck so that neither is refused,
// and both end stopped. The second round begins from whatever state the first one left in the
// other switches.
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
        // Longer than the 0.5 s start wait, so the delayed part of each start also runs while no
        // sound is assigned.
        t.RunFor(0.6);
    }
    EXPECT_FALSE(sw->CraneEngineRuns());
    EXPECT_FALSE(sw->TruckEngineRuns());
}

} // namespace
} // namespace kivrana::test
