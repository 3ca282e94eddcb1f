#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

#include <array>
#include <cstdint>

namespace kivrana {

// The free ride on its map: places the chosen (or a random) vehicle and the parked copies, and
// changes vehicles through the garage, which hands the choice over in the store.
class FreeRideGame : public Component {
public:
    using Vehicles = std::array<Ref<GameObject>, 4>;     // index = drivable vehicle, 1..3
    using ParkedCopies = std::array<Ref<GameObject>, 5>; // index = vehicle, 1..4

    Vehicles FreeRideDownPanel; // control panel of each drivable vehicle
    Vehicles Arac;
    Ref<GameObject> CarPanel;
    Ref<GameObject> GarageMenu;
    int32_t aracsec = 0; // the vehicle drawn when no choice was stored, 1..3
    ParkedCopies Park2Arac, Park3Arac, Park4Arac;
    int32_t park2aracsec = 0, park3aracsec = 0, park4aracsec = 0; // draws 0..2 of the places
    Ref<GameObject> GarageMenuLoadingText;
    Ref<GameObject> GarageMenuWaitText;
    Ref<GameObject> LoadingTextControllerButtons;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void GarageMenuButtonClick();
    void FreeRideArac1();
    void FreeRideArac2();
    void FreeRideArac3();
    void FreeRideGarajMenuHomeButton();

    Sequence GarageMenuButtonClickFunction();
    Sequence FreeRideArac();

private:
    void HideVehiclesAndMenus();
    void ShowDriven(int32_t vehicle);
    static void FillParkingPlace(const ParkedCopies& place, int32_t& draw, int32_t driven);
    void ChooseVehicle(int32_t vehicle);
};

} // namespace kivrana
