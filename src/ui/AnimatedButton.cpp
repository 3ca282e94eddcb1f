/*
 * Runs a button's press: a tap starts the animation trigger and two independent waits, one that
 * ends in the click and one that lifts the tap guard. The click comes at 0.1 s, well before the
 * guard ends at 0.5 s.
 */
#include "ui/AnimatedButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace kivrana {

void ButtonClickedEvent::Invoke() const {
    // A listener may replace this event; run from a copy.
    auto listeners = listeners_;
    for (auto& listener : listeners) {
        listener();
    }
}

void AnimatedButton::OnCreated() {
    // Reads onClickCalls when the click happens, so later changes to the list count. Replacing the
    // event through SetOnClick drops this listener and the scene's calls with it.
    m_onClick.AddListener([self = Ref<AnimatedButton>(this)] {
        if (AnimatedButton* b = self.Get()) {
            InvokeAll(b->onClickCalls);
        }
    });
}

void AnimatedButton::Start() {
    animator = GetGameObject()->GetComponent<Animator>();
}

void AnimatedButton::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !interactable || blockInput) {
        return;
    }
    // Only taps pass this guard; a direct call to Press neither checks nor sets it.
    blockInput = true;
    Press();
    StartSequence(BlockInputTemporarily());
}

void AnimatedButton::Press() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (Animator* a = animator.Get()) {
        a->SetTrigger("Pressed");
    }
    StartSequence(InvokeOnClickAction());
}

Sequence AnimatedButton::InvokeOnClickAction() {
    co_await WaitSeconds{0.1f};
    m_onClick.Invoke();
}

Sequence AnimatedButton::BlockInputTemporarily() {
    co_await WaitSeconds{0.5f};
    blockInput = false;
}

KIVRANA_COMPONENT(AnimatedButton) {
    KV_FIELD(interactable);
    type.Field("onClick", &AnimatedButton::onClickCalls);
    KV_FIELD(animator);
    KV_FIELD(blockInput);
    KV_OP(Press);
}

} // namespace kivrana
