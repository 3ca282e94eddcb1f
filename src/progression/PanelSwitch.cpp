/*
 * Switches the component's own object on or off, and registers both calls as operations that can
 * be invoked by name.
 */
#include "progression/PanelSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace kivrana {

void PanelSwitch::Show() {
    GetGameObject()->SetActive(true);
}

void PanelSwitch::Hide() {
    GetGameObject()->SetActive(false);
}

KIVRANA_COMPONENT(PanelSwitch) {
    KV_OP(Show);
    KV_OP(Hide);
}

} // namespace kivrana
