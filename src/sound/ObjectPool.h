#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace kivrana {

class GameObject;

// Reusable copies of a template, kept as hidden children of the pool's object. It grows when every
// copy is busy and never shrinks.
class ObjectPool : public Component {
public:
    // Copies made at start; a scene asking for more would stall its load.
    static constexpr int32_t kMaxInitialSize = 1000;

    Ref<GameObject> prefab;
    int32_t initialSize = 0;
    std::vector<Ref<GameObject>> instances; // hidden, ready; the last one is handed out first

    void Start() override;
    // A shown object: the most recently returned one, else a new copy.
    GameObject* GetObject();
    // Hides the object and keeps it for reuse.
    void ReturnObject(GameObject* object);

private:
    GameObject* CreateInstance();
};

} // namespace kivrana
