/*
 * Builds a small crane for tests: a truck with the drive and engine sound, a panel with its texts,
 * and a crane object under the truck whose boom, sections, jacks and beams are wired into one
 * CraneController. Key bindings go into the keys object that comes from the base rig, so tests
 * work the crane by holding keys or by calling the controller directly. The constructor ends with
 * one frame, so a test body starts after the components have run once. Rigs derived from this one
 * add hooks, cargo or switches after that frame.
 */
#pragma once

// A crane superstructure with its panel, key table and drive, without physics: boom at 10 degrees
// within [0, 40], four sections half way, jacks and beams in the middle of their travel.

#include "cameras/KeysRig.h"
#include "crane/CarControllerCrane.h"
#include "crane/CraneController.h"
#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/ONOFFTruckCrane.h"
#include "platform/canvas/Text.h"

#include <array>

namespace kivrana::test {

struct CraneRig : KeysRig {
    CraneRig() {
        keys->rotationCraneLeft = KeyCode::A;
        keys->rotationCraneRight = KeyCode::D;
        keys->arrowUp = KeyCode::W;
        keys->arrowDown = KeyCode::S;
        keys->arrowForward_A = KeyCode::R;
        keys->arrowBack_B = KeyCode::F;
        keys->arrow_AB = KeyCode::LeftShift;
        keys->hookUp_A = KeyCode::T;
        keys->hookDown_B = KeyCode::G;
        keys->hook_AB = KeyCode::LeftControl;
        keys->onOffHook = KeyCode::H;
        keys->supports[0] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
        keys->supports[3] = {KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
        keys->supportsLift[0] = {KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};

        GameObject* truck = t.Create("Truck");
        drive = truck->AddComponent<CarControllerCrane>();
        drive->blockCarController = false;
        engine = truck->AddComponent<AudioSource>();
        engine->pitch = 1;
        drive->audioSourceCar = engine;

        GameObject* panelObject = t.Create("Panel");
        panel = panelObject->AddComponent<InfoPanelCrane>();
        panel->textRotation = t.Create("Rot", panelObject->GetTransform())->AddComponent<Text>();
        panel->textPosition1 = t.Create("Pos1", panelObject->GetTransform())->AddComponent<Text>();
        panel->textPosition2 = t.Create("Pos2", panelObject->GetTransform())->AddComponent<Text>();
        panel->textStartCrane = t.Create("Gear", panelObject->GetTransform())->AddComponent<Text>();
        panel->speesRotation = 6;
        panel->speesArrowPos1 = 6;
        panel->speesArrowPos2 = 6;

        GameObject* craneObject = t.Create("Crane", truck->GetTransform());
        crane = craneObject->AddComponent<CraneController>();
        crane->keyControllerScript = keys;
        crane->InfoPanelCraneScript = panel;
        crane->carControllerCraneScript = drive;
        crane->rotationCrane = craneObject->GetTransform();
        crane->speedRotationCrane = 60; // 1 degree a frame
        Transform* boom = t.Create("Boom", craneObject->GetTransform())->GetTransform();
        boom->SetLocalEulerAngles({10, 0, 0});
        crane->luff.arrow = boom;
        crane->luff.minValue = 0;
        crane->luff.maxValue = 40;
        crane->luff.speed = 6; // 0.1 degree a frame
        // The four sections are direct children of the boom, not of each other, so Section(i)
        // reads the travel of one section alone and not a sum of the sections before it.
        for (int i = 0; i < 4; ++i) {
            Transform* s = t.Create("Section", boom)->GetTransform();
            s->SetLocalPosition({0, 0, 0.5f});
            crane->telescope.arrowFor.push_back(s);
        }
        for (BoomSection& section : crane->telescope.sections) {
            section.backArrow = {0, 0, 1};
        }
        crane->telescope.speed = 6; // 0.1 m a frame
        // Each jack is left at local zero, midway between its ends at y 1 and y -1, so a press in
        // either direction has room to show movement. The beams below do the same along x.
        for (TwoPositionSlide& jack : crane->outriggers.racks) {
            jack = {
                t.Create("Outrigger", craneObject->GetTransform())->GetTransform(), {0, 1, 0}, {0, -1, 0}};
        }
        for (TwoPositionSlide& beam : crane->outriggers.supports) {
            beam = {
                t.Create("Outrigger", craneObject->GetTransform())->GetTransform(), {1, 0, 0}, {-1, 0, 0}};
        }
        crane->outriggers.speedRack = 6;
        crane->outriggers.speedSupport = 6;
        crane->limitHook = 1;
        crane->speedHoock = 6;
        t.Frames(1);
    }

    // Lets the hook off its stow by its key, as a player does; crane work stays as it was.
    void ReleaseHook() {
        // The key works only while crane work is on, so work is forced on for the press and then
        // put back. The key toggles, so a second call may stow the hook again.
        const bool work = crane->WorkOn();
        crane->SetCraneWork(true);
        Hold({KeyCode::H});
        crane->SetCraneWork(work);
    }
    // Folds the heading into [-180, 180), so that a heading just under a full turn reads as a
    // small negative one: 350 becomes 530, wraps to 170 and gives -10.
    float Yaw() const { return Mathf::Repeat(crane->rotationCrane->EulerAngles().y + 180, 360) - 180; }
    float Section(int i) const { return crane->telescope.arrowFor[size_t(i)]->LocalPosition().z; }

    CarControllerCrane* drive = nullptr;
    AudioSource* engine = nullptr;
    InfoPanelCrane* panel = nullptr;
    CraneController* crane = nullptr;
};

} // namespace kivrana::test
