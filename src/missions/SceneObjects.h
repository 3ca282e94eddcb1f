#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <array>
#include <string_view>

namespace kivrana::missions {

// The machine lines in the order in which completion and the free ride walk their keys.
inline constexpr std::array<std::string_view, 4> kLineOrder = {"Crane", "DemolitionShear", "Excavator",
                                                               "Forklift"};

// A reference a level left unset is skipped: a level must never bring the game down.
inline void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace kivrana::missions
