/*
 * Orbits the camera about the cabin without wheel zoom, then handles the freeze key, whose change
 * of turning speed shows at the next step.
 */
#include "cameras/CamCabine.h"

#include "platform/core/Register.h"

namespace kivrana {

void CamCabine::LateStep() {
    orbit.Follow(*GetTransform(), cabina.Get(), false);
    orbit.FreezeWhileHeld(keyControllerScript ? keyControllerScript->cameraOnMouse : KeyCode::None);
}

KIVRANA_COMPONENT(CamCabine) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(cameraOrbitCarScript);
    KV_FIELD(cabina);
    type.Part(&CamCabine::orbit);
}

} // namespace kivrana
