/*
 * Climbs from an object to the top of its tree, and gathers the objects in a tree that carry a tag
 * or a name, giving an empty list when none match.
 */
#include "guide/LevelPieces.h"

#include "platform/core/Transform.h"

namespace kivrana {

GameObject& LevelRoot(GameObject& inside) {
    Transform* t = inside.GetTransform();
    while (t->Parent()) {
        t = t->Parent();
    }
    return *t->GetGameObject();
}

std::vector<Ref<GameObject>> TaggedPieces(GameObject& root, std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    ForEachInTree(&root, [&](GameObject* o) {
        if (o->CompareTag(tag)) {
            out.emplace_back(o);
        }
    });
    return out;
}

// Names need not be unique: every object with exactly this name is returned.
std::vector<GameObject*> NamedObjects(GameObject& root, std::string_view name) {
    std::vector<GameObject*> out;
    ForEachInTree(&root, [&](GameObject* o) {
        if (o->Name() == name) {
            out.push_back(o);
        }
    });
    return out;
}

} // namespace kivrana
