/*
 * Sets up the free-ride map from two store keys and handles the change of vehicle. The start hides
 * everything, then shows one driven vehicle and one parked vehicle in each of three places. The
 * garage menu writes a choice to the store and reloads "Levels", where the next start reads that
 * choice and resets it, so the store is the link between two runs of the scene.
 */
#include "missions/FreeRideGame.h"

#include "missions/SceneObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void FreeRideGame::Start() {
    // Runs before the level check, so vehicles and menus are hidden in the other levels too.
    HideVehiclesAndMenus();
    PrefsStore& store = PrefsStore::Current();
    if (store.Get(kFreeRideLevelKey) != kFreeRide) {
        return;
    }
    // Kept apart from the driven vehicle so that the reset below runs for a stored choice and not
    // for a random draw.
    const int32_t stored = store.Get(kVehicleChoiceKey);
    int32_t driven = stored;
    if (stored == 0) {
        // The upper bound is exclusive, giving 1 to 3; vehicle 4 exists only as a parked copy.
        aracsec = RandomRange::Int(1, 4);
        driven = aracsec;
    }
    // Also guards the array indices: the drivable arrays have four elements, so a stored 4 or more
    // would reach past their end.
    if (driven >= 1 && driven <= 3) {
        ShowDriven(driven);
        FillParkingPlace(Park2Arac, park2aracsec, driven);
        FillParkingPlace(Park3Arac, park3aracsec, driven);
        FillParkingPlace(Park4Arac, park4aracsec, driven);
    }
    if (stored != 0) {
        // The choice is a one-shot hand-over, also when it named no vehicle.
        store.Set(kVehicleChoiceKey, 0);
        store.Save();
    }
}

void FreeRideGame::HideVehiclesAndMenus() {
    for (size_t k = 1; k <= 3; ++k) {
        missions::Show(Arac[k], false);
    }
    missions::Show(CarPanel, false);
    for (size_t k = 1; k <= 3; ++k) {
        missions::Show(FreeRideDownPanel[k], false);
    }
    missions::Show(GarageMenu, false);
}

void FreeRideGame::ShowDriven(int32_t vehicle) {
    auto k = size_t(vehicle);
    missions::Show(Arac[k], true);
    missions::Show(FreeRideDownPanel[k], true);
    // The parking places skip the driven vehicle when they are filled, so its parked copies have
    // to be hidden here.
    missions::Show(Park2Arac[k], false);
    missions::Show(Park3Arac[k], false);
    missions::Show(Park4Arac[k], false);
}

// Shows one of the three vehicles that are not driven and hides the other two. With vehicle 2
// driven the candidates are 1, 3 and 4, so a draw of 1 shows vehicle 3. Each place draws
// independently, so two places may show the same vehicle.
void FreeRideGame::FillParkingPlace(const ParkedCopies& place, int32_t& draw, int32_t driven) {
    draw = RandomRange::Int(0, 3);
    // The candidates are the vehicles other than the driven one, in ascending order.
    int32_t candidate = 0;
    for (int32_t vehicle = 1; vehicle <= 4; ++vehicle) {
        if (vehicle != driven) {
            missions::Show(place[size_t(vehicle)], candidate == draw);
            ++candidate;
        }
    }
}

void FreeRideGame::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject()->CompareTag("Garaj")) {
        StartSequence(GarageMenuButtonClickFunction());
    }
}

void FreeRideGame::GarageMenuButtonClick() {
    StartSequence(GarageMenuButtonClickFunction());
}

// Reached from both the garage trigger and the menu button; the menu appears about 3 s after the
// control panels vanish.
Sequence FreeRideGame::GarageMenuButtonClickFunction() {
    missions::Show(CarPanel, false);
    for (size_t k = 1; k <= 3; ++k) {
        missions::Show(FreeRideDownPanel[k], false);
    }
    co_await WaitRealtime(2.64f);
    missions::Show(LoadingTextControllerButtons, false);
    co_await WaitRealtime(0.35f);
    missions::Show(GarageMenu, true);
}

void FreeRideGame::FreeRideArac1() {
    ChooseVehicle(1);
}

void FreeRideGame::FreeRideArac2() {
    ChooseVehicle(2);
}

void FreeRideGame::FreeRideArac3() {
    ChooseVehicle(3);
}

// The choice is stored before the waits begin, so it is in place when the reloaded scene starts.
void FreeRideGame::ChooseVehicle(int32_t vehicle) {
    PrefsStore::Current().Set(kVehicleChoiceKey, vehicle);
    StartSequence(FreeRideArac());
}

Sequence FreeRideGame::FreeRideArac() {
    co_await WaitRealtime(2.64f);
    missions::Show(GarageMenuLoadingText, false);
    co_await WaitRealtime(0.35f);
    missions::Show(GarageMenuWaitText, true);
    co_await WaitRealtime(0.17f);
    // The free-ride key still holds kFreeRide, so "Levels" shows the free ride again.
    SceneManager::LoadScene("Levels");
}

void FreeRideGame::FreeRideGarajMenuHomeButton() {
    Log::Info("Close Free Ride");
    SceneManager::LoadScene("Menu");
}

// Slot 0 of each array is left out because vehicles are numbered from 1.
KIVRANA_COMPONENT(FreeRideGame) {
    type.FieldFamily("FreeRideDownPanel", &FreeRideGame::FreeRideDownPanel, 1, 3);
    type.FieldFamily("Arac", &FreeRideGame::Arac, 1, 3);
    KV_FIELD(CarPanel);
    KV_FIELD(GarageMenu);
    KV_FIELD(aracsec);
    type.FieldFamily("Park2Arac", &FreeRideGame::Park2Arac, 1, 4);
    type.FieldFamily("Park3Arac", &FreeRideGame::Park3Arac, 1, 4);
    type.FieldFamily("Park4Arac", &FreeRideGame::Park4Arac, 1, 4);
    KV_FIELD(park2aracsec);
    KV_FIELD(park3aracsec);
    KV_FIELD(park4aracsec);
    KV_FIELD(GarageMenuLoadingText);
    KV_FIELD(GarageMenuWaitText);
    KV_FIELD(LoadingTextControllerButtons);
    KV_OP(GarageMenuButtonClick);
    KV_OP(FreeRideArac1);
    KV_OP(FreeRideArac2);
    KV_OP(FreeRideArac3);
    KV_OP(FreeRideGarajMenuHomeButton);
}

} // namespace kivrana
