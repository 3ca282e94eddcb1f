#pragma once

#include "platform/canvas/ButtonLook.h"
#include "platform/core/Component.h"
#include "platform/core/PointerHandler.h"
#include "platform/core/Reflection.h"

#include <functional>
#include <vector>

namespace kivrana {

// A push button: a primary-button click calls the scene-bound onClick calls, then the listeners
// added by code. It looks pressed while a pointer holds it and plays the "Pressed" animation of an
// Animator on its object when clicked.
class Button : public Component, public PointerHandler, public ButtonLookSource {
public:
    bool interactable = true;
    std::vector<OperationCall> onClick;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Clicks from code, as if tapped.
    void Press();
    void SetInteractable(bool value) { interactable = value; }
    bool IsPressed() const { return !pointers_.empty(); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisabled() override { pointers_.clear(); }
    ButtonLook Look() const override;

private:
    std::vector<int> pointers_;
    std::vector<std::function<void()>> listeners_;
};

} // namespace kivrana
