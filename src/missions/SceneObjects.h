#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace kivrana::missions {

// A reference a level left unset is skipped: a level must never bring the game down.
inline void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace kivrana::missions
