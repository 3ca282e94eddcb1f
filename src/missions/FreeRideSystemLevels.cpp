/*
 * Stores the free-ride mark before starting the shared sequence, since FreeRideGame sets up its
 * map only when it finds it.
 */
#include "missions/FreeRideSystemLevels.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void FreeRideSystemLevels::FreeRidePlayButton() {
    PrefsStore::Current().Set(kFreeRideLevelKey, kFreeRide);
    StartSequence(FreeRideBaslasin());
}

KIVRANA_COMPONENT(FreeRideSystemLevels) {
    RegisterFreeRideEntryFields(type);
}

} // namespace kivrana
