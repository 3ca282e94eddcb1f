#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class GameObject;

// In every scene: the first one to run creates the app-wide manager from its template.
class Loader : public Component {
public:
    Ref<GameObject> gameManager;

    void OnCreated() override;
};

} // namespace kivrana
