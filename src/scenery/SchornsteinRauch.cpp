#include "scenery/SchornsteinRauch.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

namespace kivrana {

void SchornsteinRauch::OnCreated() {
    // Two of the eight equally likely draws remove the smoke.
    if (RandomRange::Int(0, 8) <= 1) {
        Destroy(GetGameObject());
    }
}

KIVRANA_COMPONENT(SchornsteinRauch) {}

} // namespace kivrana
