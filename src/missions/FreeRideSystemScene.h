#pragma once

#include "missions/FreeRideEntry.h"

namespace kivrana {

// Opens the separate "FreeRide" scene after the same texts, without touching any key.
class FreeRideSystemScene : public FreeRideEntry {
public:
    FreeRideSystemScene() : FreeRideEntry("FreeRide", false) {}

    void FreeRidePlayButton();
};

} // namespace kivrana
