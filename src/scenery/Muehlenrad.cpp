/*
 * Adds up the wheel's angle from zero at the start and writes it as the whole local rotation, with
 * X and Y at zero.
 */
#include "scenery/Muehlenrad.h"

#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kivrana {

void Muehlenrad::Start() {
    zrot = 0;
}

void Muehlenrad::FrameStep() {
    zrot += kSpeed * Time::DeltaTime();
    GetTransform()->SetLocalEulerAngles({0, 0, zrot});
}

KIVRANA_COMPONENT(Muehlenrad) {
    KV_FIELD(zrot);
}

} // namespace kivrana
