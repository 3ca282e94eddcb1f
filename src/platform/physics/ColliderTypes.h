#pragma once

// Registration of the fields every collider shares; used by each collider's .cpp.

#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace kivrana {

template <class T> void RegisterColliderFields(TypeBuilder<T>& type) {
    type.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    type.Field("friction", static_cast<float T::*>(&Collider::friction)).Min(0);
}

} // namespace kivrana
