/*
 * Destroys the game object the component sits on and, as a separate operation, creates a new
 * instance of the Kepce template at the template's own position and rotation; with Kepce unset the
 * second does nothing.
 */
#include "progression/ChangeColorGameObjectDelete.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"

namespace kivrana {

void ChangeColorGameObjectDelete::DeleteGameObject() {
    Engine::Current().Destroy(GetGameObject());
}

void ChangeColorGameObjectDelete::Instantiate() {
    if (GameObject* model = Kepce.Get()) {
        Transform* t = model->GetTransform();
        Engine::Current().Instantiate(model, t->Position(), t->Rotation());
    }
}

KIVRANA_COMPONENT(ChangeColorGameObjectDelete) {
    KV_FIELD(Kepce);
    KV_OP(DeleteGameObject);
    KV_OP(Instantiate);
}

} // namespace kivrana
