/*
 * Instantiates popup templates under this object and keeps two lists: the popups opened here, and
 * those of them that asked for darkening. Both backdrops are set from these lists after each
 * change, so with two dark popups the dimming lasts until the second one closes.
 */
#include "shell/PopupScene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/SceneLoader.h"
#include "shell/Popup.h"

#include <algorithm>

namespace kivrana {

void PopupScene::OpenPopup(const std::string& path, std::function<void(Popup&)> onOpened,
                           bool darkenBackground) {
    std::string error;
    GameObject* prefab = Engine::Current().Prefabs().Get(path, &error);
    if (!prefab) {
        Log::Error("popup \"" + path + "\": " + error);
        return;
    }
    GameObject* created = Engine::Current().Instantiate(prefab, GetTransform());
    Popup* popup = created->GetComponent<Popup>();
    if (!popup) {
        Log::Error("popup \"" + path + "\": the template has no popup component");
        Destroy(created);
        return;
    }
    // The host is set and the lists are filled before onOpened runs, so a callback that closes the
    // popup at once finds it here to remove.
    popup->host = this;
    open_.emplace_back(popup);
    if (darkenBackground) {
        darkening_.emplace_back(popup);
    }
    RefreshDim();
    if (onOpened) {
        onOpened(*popup);
    }
}

void PopupScene::OnPopupClosed(Popup& popup) {
    // Empty references are dropped along with the closing popup, so they can't keep a backdrop
    // shown.
    std::erase_if(open_, [&](const Ref<Popup>& p) { return !p || p.Get() == &popup; });
    std::erase_if(darkening_, [&](const Ref<Popup>& p) { return !p || p.Get() == &popup; });
    RefreshDim();
}

void PopupScene::RefreshDim() {
    if (GameObject* d = dim.Get()) {
        d->SetActive(!darkening_.empty());
    }
    if (GameObject* b = backdrop.Get()) {
        b->SetActive(!open_.empty());
    }
}

KIVRANA_COMPONENT(PopupScene) {
    KV_FIELD(dim);
    KV_FIELD(backdrop);
}

} // namespace kivrana
