#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace kivrana {

// The simple UI animations: trigger "Pressed" plays a short press pulse, "Close" shrinks and fades
// the element and its children out; after "Close" they stay invisible until the object is shown
// again. The animations only change how the subtree is drawn (about the object's pivot), never its
// Transform, and run on real time so that a paused game still animates its menus.
class Animator : public Component {
public:
    float pressScale = 0.9f;     // smallest scale of the press pulse
    float pressDuration = 0.15f; // seconds
    float closeDuration = 0.25f; // seconds

    // Unknown trigger names are counted but play nothing.
    void SetTrigger(std::string name);
    bool IsPlaying() const { return state_ != State::Idle && state_ != State::Closed; }
    bool IsClosed() const { return state_ == State::Closed; }
    // Seconds the "Close" animation lasts: wait this long before destroying a closing popup.
    float CloseLength() const { return closeDuration; }
    int TriggerCount(std::string_view name) const;

    // How the subtree is drawn this frame.
    float VisualScale() const;
    float VisualAlpha() const;

    void OnEnabled() override;
    void FrameStep() override;

private:
    enum class State { Idle, Pressing, Closing, Closed };
    State state_ = State::Idle;
    float elapsed_ = 0;
    std::unordered_map<std::string, int> triggers_;
};

} // namespace kivrana
