/*
 * Runs a lift as a small state machine whose motion state sits in two store keys, one per
 * direction. A collider tagged "Asansor" entering the trigger offers the button, the button sets
 * the key for the direction the current height allows, and the frame step moves the platform until
 * the far height clears that key. Hiding a door opens it, so both doors are shown while the lift
 * travels.
 */
#include "missions/ElevatorSystem.h"

#include "missions/SceneObjects.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void ElevatorSystem::Start() {
    PrefsStore& store = PrefsStore::Current();
    // A lift that was moving when the app closed starts still.
    store.Delete(kLiftGoingDownKey);
    store.Delete(kLiftGoingUpKey);
    missions::Show(AsansorPasif, true);
    // The doors follow the height the scene starts with; at neither end, both keep the state the
    // scene gave them.
    float y = Height();
    if (y == AsansorCikmaYuksekligi) {
        missions::Show(AsansorIcKapi, false);
        return;
    }
    if (y == AsansorInmeYuksekligi) {
        missions::Show(AsansorDisKapi, false);
    }
}

void ElevatorSystem::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject()->CompareTag("Asansor")) {
        return;
    }
    const PrefsStore& store = PrefsStore::Current();
    int32_t down = store.Get(kLiftGoingDownKey);
    int32_t up = store.Get(kLiftGoingUpKey);
    // True while neither key is 1, so the button is not offered in mid-travel.
    if ((up == 0 && down != 1) || (down == 0 && up != 1)) {
        missions::Show(AsansorPasif, false);
        missions::Show(AsansorAktif, true);
    }
}

void ElevatorSystem::AsansorAktifButon() {
    missions::Show(AsansorPasif, true);
    missions::Show(AsansorAktif, false);
    // Inequalities, because a travel may end slightly past its height. Between the two heights a
    // press starts nothing.
    if (Height() >= AsansorCikmaYuksekligi) {
        StartTravel(kLiftGoingDownKey);
    }
    if (Height() <= AsansorInmeYuksekligi) {
        StartTravel(kLiftGoingUpKey);
    }
}

void ElevatorSystem::StartTravel(std::string_view key) {
    missions::Show(AsansorIcKapi, true);
    missions::Show(AsansorDisKapi, true);
    Log::Info("Asansor çalışmaya başladı");
    if (AudioSource* sound = AsansorSesi.Get()) {
        sound->Play();
    }
    PrefsStore& store = PrefsStore::Current();
    store.Set(key, 1);
    store.Save();
}

void ElevatorSystem::FrameStep() {
    StepDown();
    StepUp();
}

void ElevatorSystem::StepDown() {
    PrefsStore& store = PrefsStore::Current();
    if (store.Get(kLiftGoingDownKey) != 1) {
        return;
    }
    // The step can overshoot by less than its own length: going down from 0.04 to 0, the third
    // step of 0.015 ends at about -0.005 and stops there.
    MoveBy(-kStepPerFrame);
    Log::Info("Asansör iniyor");
    missions::Show(AsansorIcKapi, true);
    missions::Show(AsansorDisKapi, true);
    // Tested after both doors were closed above, so on the arrival frame the opened door stays
    // open.
    if (Height() <= AsansorInmeYuksekligi) {
        missions::Show(AsansorDisKapi, false);
        Log::Info("Asansör indi");
        store.Set(kLiftGoingDownKey, 0);
    }
}

void ElevatorSystem::StepUp() {
    PrefsStore& store = PrefsStore::Current();
    if (store.Get(kLiftGoingUpKey) != 1) {
        return;
    }
    MoveBy(kStepPerFrame);
    Log::Info("Asansör çıkıyor");
    missions::Show(AsansorIcKapi, true);
    missions::Show(AsansorDisKapi, true);
    if (Height() >= AsansorCikmaYuksekligi) {
        missions::Show(AsansorIcKapi, false);
        Log::Info("Asansör çıktı");
        store.Set(kLiftGoingUpKey, 0);
    }
}

float ElevatorSystem::Height() const {
    return GetTransform()->Position().y;
}

void ElevatorSystem::MoveBy(float dy) {
    Vector3 p = GetTransform()->Position();
    p.y += dy;
    GetTransform()->SetPosition(p);
}

KIVRANA_COMPONENT(ElevatorSystem) {
    KV_FIELD(AsansorIcKapi);
    KV_FIELD(AsansorDisKapi);
    KV_FIELD(AsansorPasif);
    KV_FIELD(AsansorAktif);
    KV_FIELD(AsansorCikmaYuksekligi);
    KV_FIELD(AsansorInmeYuksekligi);
    KV_FIELD(AsansorSesi);
    KV_OP(AsansorAktifButon);
}

} // namespace kivrana
