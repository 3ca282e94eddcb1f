/*
 * Tracks the ids of the pointers holding the button and runs the bound calls when that list fills
 * or empties.
 */
#include "platform/canvas/HoldButton.h"

#include "platform/core/Register.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace kivrana {

void HoldButton::OnPointerDown(const PointerEvent& e) {
    // An id is listed once, so one Up is enough to remove it.
    if (e.button != 0 || !interactable ||
        std::find(pointers_.begin(), pointers_.end(), e.pointerId) != pointers_.end()) {
        return;
    }
    pointers_.push_back(e.pointerId);
    if (pointers_.size() == 1) {
        litUntil_ = Time::RealtimeSinceStartup() + kLeastLit;
        InvokeAll(onPress);
    }
}

void HoldButton::OnPointerUp(const PointerEvent& e) {
    // Nothing is erased for an id that Release already dropped, so a late Up does not run
    // onRelease twice.
    if (std::erase(pointers_, e.pointerId) > 0 && pointers_.empty()) {
        InvokeAll(onRelease);
    }
}

void HoldButton::OnDisabled() {
    Release();
    litUntil_ = 0;
}

// A button made non-interactable while held lets go, as a hidden one does.
void HoldButton::FrameStep() {
    if (!interactable) {
        Release();
    } else if (IsHeld()) {
        InvokeAll(whileHeld);
    }
}

void HoldButton::Release() {
    if (!pointers_.empty()) {
        // Cleared first, so a call leading back here finds nothing to release.
        pointers_.clear();
        InvokeAll(onRelease);
    }
}

ButtonLook HoldButton::Look() const {
    if (!interactable) {
        return ButtonLook::Disabled;
    }
    // Pressed at 10.0 s and lifted at 10.1 s, it looks held until 10.3 s.
    return IsHeld() || Time::RealtimeSinceStartup() < litUntil_ ? ButtonLook::Held : ButtonLook::Normal;
}

KIVRANA_COMPONENT(HoldButton) {
    KV_FIELD(interactable);
    KV_FIELD(onPress);
    KV_FIELD(onRelease);
    KV_FIELD(whileHeld);
    KV_OP(SetInteractable);
}

} // namespace kivrana
