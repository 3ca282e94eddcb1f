#pragma once

#include "platform/canvas/ButtonLook.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

#include <vector>

namespace kivrana {

// A button held down: onPress runs when the first pointer goes down on it, onRelease when the last
// one is lifted (wherever it is lifted), so two thumbs can hold two buttons, or one, at once. It
// stays lit while held. Hiding it while held releases it, so no part keeps moving unseen.
class HoldButton : public Component, public PointerHandler, public ButtonLookSource {
public:
    bool interactable = true;
    std::vector<OperationCall> onPress;
    std::vector<OperationCall> onRelease;

    bool IsHeld() const { return !pointers_.empty(); }
    size_t PointerCount() const { return pointers_.size(); }
    void SetInteractable(bool value) { interactable = value; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisabled() override;
    ButtonLook Look() const override;

private:
    std::vector<int> pointers_;
};

} // namespace kivrana
