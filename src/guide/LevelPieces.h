#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace kivrana {

// A level is one group of objects under one root: what its guide and indicators look at lies there.
GameObject& LevelRoot(GameObject& inside);

// Every object of the group with this tag, hidden or shown.
std::vector<Ref<GameObject>> TaggedPieces(GameObject& root, std::string_view tag);

// Every object of the group with this name.
std::vector<GameObject*> NamedObjects(GameObject& root, std::string_view name);

} // namespace kivrana
