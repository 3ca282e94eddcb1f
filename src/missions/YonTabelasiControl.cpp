/*
 * Switches two sign groups when a tagged collider enters. Nothing here switches them back, so a
 * second entry leaves the same state.
 */
#include "missions/YonTabelasiControl.h"

#include "missions/SceneObjects.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace kivrana {

void YonTabelasiControl::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject()->CompareTag("YonTabelasiControl")) {
        missions::Show(YonTabelasiGrup1OpenController, true);
        missions::Show(YonTabelasiGrup2CloseController, false);
    }
}

KIVRANA_COMPONENT(YonTabelasiControl) {
    KV_FIELD(YonTabelasiGrup1OpenController);
    KV_FIELD(YonTabelasiGrup2CloseController);
}

} // namespace kivrana
