#pragma once

#include "platform/canvas/ButtonLook.h"
#include "platform/core/Component.h"
#include "platform/core/PointerHandler.h"
#include "platform/core/Reflection.h"

#include <vector>

namespace kivrana {

// A button held down: onPress runs when the first pointer goes down on it, onRelease when the last
// one is lifted (wherever it is lifted), so two thumbs can hold two buttons, or one, at once. It
// stays lit while held. whileHeld runs once every frame step while it is held and interactable, so a
// part's one-frame move can be bound to it directly. Hiding it while held releases it, so no part
// keeps moving unseen; so does making it non-interactable. A tap lights it for kLeastLit all the
// same, so that even a short one is seen to act.
class HoldButton : public Component, public PointerHandler, public ButtonLookSource {
public:
    bool interactable = true;
    std::vector<OperationCall> onPress;
    std::vector<OperationCall> onRelease;
    std::vector<OperationCall> whileHeld;

    static constexpr float kLeastLit = 0.3f; // s of real time

    bool IsHeld() const { return !pointers_.empty(); }
    size_t PointerCount() const { return pointers_.size(); }
    void SetInteractable(bool value) { interactable = value; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisabled() override;
    void FrameStep() override;
    ButtonLook Look() const override;

private:
    void Release();

    std::vector<int> pointers_;
    double litUntil_ = 0; // real time
};

} // namespace kivrana
