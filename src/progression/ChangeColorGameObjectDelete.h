#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

// Re-creates a machine model so that it shows a newly chosen colour.
class ChangeColorGameObjectDelete : public Component {
public:
    Ref<GameObject> Kepce; // the model's template

    void DeleteGameObject();
    void Instantiate();
};

} // namespace kivrana
