/*
 * Closes a popup in two stages: the host is told at once, then the object is destroyed, either
 * immediately or after the close animation's length. The host thus stops counting the popup while
 * it is still playing that animation.
 */
#include "shell/Popup.h"

#include "platform/canvas/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "shell/PopupScene.h"

namespace kivrana {

void Popup::Close() {
    if (PopupScene* h = host.Get()) {
        h->OnPopupClosed(*this);
    }
    Animator* animator = GetGameObject()->GetComponent<Animator>();
    if (animator && GetGameObject()->ActiveInHierarchy()) {
        animator->SetTrigger("Close");
        StartSequence(DestroyAfter(animator->CloseLength()));
    } else {
        Destroy(GetGameObject());
    }
}

Sequence Popup::DestroyAfter(float seconds) {
    co_await WaitRealtime(seconds);
    Destroy(GetGameObject());
}

KIVRANA_COMPONENT(Popup) {
    KV_OP(Close);
}

} // namespace kivrana
