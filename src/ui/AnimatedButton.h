#pragma once

#include "platform/canvas/Animator.h"
#include "platform/canvas/ButtonLook.h"
#include "platform/core/Component.h"
#include "platform/core/PointerHandler.h"
#include "platform/core/Reflection.h"
#include "platform/core/Sequence.h"

#include <functional>
#include <vector>

namespace kivrana {

// A parameterless event: invoking it calls every listener once, in the order they were added.
class ButtonClickedEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

// The framework's push button: a tap plays "Pressed" at once and clicks 0.1 s later; for 0.5 s
// after a tap further taps are ignored. Both waits are game time. The calls a scene binds under
// "onClick" become the event's first listener when the button is created.
class AnimatedButton : public Component, public PointerHandler, public ButtonLookSource {
public:
    bool interactable = true;
    std::vector<OperationCall> onClickCalls;
    ButtonClickedEvent m_onClick;
    Ref<Animator> animator;
    bool blockInput = false;

    ButtonClickedEvent& onClick() { return m_onClick; }
    void SetOnClick(ButtonClickedEvent event) { m_onClick = std::move(event); }

    void Press();
    Sequence InvokeOnClickAction();
    Sequence BlockInputTemporarily();

    void OnCreated() override;
    void Start() override;
    // The guard's wait ends with the hidden object; showing the button again must not leave it
    // blocked for good (a listener that hides the button's own panel).
    void OnDisabled() override { blockInput = false; }
    void OnPointerClick(const PointerEvent& e) override;
    ButtonLook Look() const override { return interactable ? ButtonLook::Normal : ButtonLook::Disabled; }
};

} // namespace kivrana
