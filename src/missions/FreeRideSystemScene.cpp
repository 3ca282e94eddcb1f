/*
 * Connects the play button to the shared start sequence and registers the inherited fields.
 */
#include "missions/FreeRideSystemScene.h"

#include "platform/core/Register.h"

namespace kivrana {

void FreeRideSystemScene::FreeRidePlayButton() {
    StartSequence(FreeRideBaslasin());
}

KIVRANA_COMPONENT(FreeRideSystemScene) {
    RegisterFreeRideEntryFields(type);
}

} // namespace kivrana
