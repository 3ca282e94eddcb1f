/*
 * Instantiates the manager template only while TolvanManager has no instance, so a loader that
 * finds one creates nothing.
 */
#include "shell/Loader.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "shell/TolvanManager.h"

namespace kivrana {

void Loader::OnCreated() {
    if (!TolvanManager::instance) {
        Instantiate(gameManager.Get());
    }
}

KIVRANA_COMPONENT(Loader) {
    KV_FIELD(gameManager);
}

} // namespace kivrana
