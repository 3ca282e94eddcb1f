#pragma once

#include "missions/FreeRideEntry.h"

namespace kivrana {

// Starts the free ride inside "Levels": marks it as the level to play and clears the lines' levels.
class FreeRideSystemLevels : public FreeRideEntry {
public:
    FreeRideSystemLevels() : FreeRideEntry("Levels", true) {}

    void FreeRidePlayButton();
};

} // namespace kivrana
