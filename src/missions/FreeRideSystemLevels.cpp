#include "missions/FreeRideSystemLevels.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {

void FreeRideSystemLevels::FreeRidePlayButton() {
    PrefsStore::Current().Set("FreeRideLevelAc", 100);
    StartSequence(FreeRideBaslasin());
}

KIVRANA_COMPONENT(FreeRideSystemLevels) {
    RegisterFreeRideEntryFields(type);
}

} // namespace kivrana
