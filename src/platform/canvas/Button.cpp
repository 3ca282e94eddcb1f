/*
 * Tracks which pointers hold the button and turns primary clicks into calls. Pointer clicks and
 * clicks from code both go through Press, so the enabled and interactable checks apply to both.
 */
#include "platform/canvas/Button.h"

#include "platform/canvas/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

#include <algorithm>

namespace kivrana {

void Button::Press() {
    if (!IsActiveAndEnabled() || !interactable) {
        return;
    }
    if (auto* animator = GetGameObject()->GetComponent<Animator>()) {
        animator->SetTrigger("Pressed");
    }
    Ref<Button> self(this);
    InvokeAll(onClick);
    // A bound call may have destroyed or hidden this button; its listeners still belong to the click.
    if (Button* b = self.Get()) {
        // Runs a copy, so a listener that adds or clears listeners does not change the list being
        // walked.
        auto listeners = b->listeners_;
        for (auto& listener : listeners) {
            listener();
        }
    }
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0 && interactable &&
        std::find(pointers_.begin(), pointers_.end(), e.pointerId) == pointers_.end()) {
        pointers_.push_back(e.pointerId);
    }
}

void Button::OnPointerUp(const PointerEvent& e) {
    // Removes the pointer whatever the button or interactable state, so a button made
    // non-interactable during a press does not stay pressed.
    std::erase(pointers_, e.pointerId);
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button == 0) {
        Press();
    }
}

ButtonLook Button::Look() const {
    if (!interactable) {
        return ButtonLook::Disabled;
    }
    return IsPressed() ? ButtonLook::Pressed : ButtonLook::Normal;
}

KIVRANA_COMPONENT(Button) {
    KV_FIELD(interactable);
    KV_FIELD(onClick);
    KV_OP(Press);
    KV_OP(SetInteractable);
}

} // namespace kivrana
