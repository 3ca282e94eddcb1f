/*
 * Orbits one machine with wheel zoom; the freeze key is fixed here, not read from a key table.
 */
#include "cameras/CameraOrbitEx.h"

#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(CameraOrbitEx) {
    KV_FIELD(target_Car);
    type.Part(&CameraOrbitEx::orbit);
}

void CameraOrbitEx::LateStep() {
    orbit.Follow(*GetTransform(), target_Car.Get(), true);
    orbit.FreezeWhileHeld(KeyCode::RightShift);
}

} // namespace kivrana
