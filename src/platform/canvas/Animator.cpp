/*
 * Runs a small state machine from which the drawn scale and alpha are computed on demand.
 * SetTrigger enters Pressing or Closing and restarts the clock, FrameStep ends them in Idle or
 * Closed, and only OnEnabled leads out of Closed.
 */
#include "platform/canvas/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

#include <cmath>

namespace kivrana {

void Animator::SetTrigger(std::string name) {
    // A press cannot interrupt a close, while a second "Close" during closing starts it over.
    if (name == "Pressed" && state_ != State::Closing && state_ != State::Closed) {
        state_ = State::Pressing;
        elapsed_ = 0;
    } else if (name == "Close" && state_ != State::Closed) {
        state_ = State::Closing;
        elapsed_ = 0;
    }
    // Counts ignored triggers as well. The name is moved last because the comparisons above still
    // need it.
    ++triggers_[std::move(name)];
}

int Animator::TriggerCount(std::string_view name) const {
    auto it = triggers_.find(std::string(name));
    return it == triggers_.end() ? 0 : it->second;
}

void Animator::OnEnabled() {
    state_ = State::Idle;
    elapsed_ = 0;
}

void Animator::FrameStep() {
    if (!IsPlaying()) {
        return;
    }
    elapsed_ += Engine::Current().GetClock().unscaledDeltaTime;
    if (state_ == State::Pressing && elapsed_ >= pressDuration) {
        state_ = State::Idle;
    } else if (state_ == State::Closing && elapsed_ >= closeDuration) {
        state_ = State::Closed;
    }
}

float Animator::VisualScale() const {
    switch (state_) {
    case State::Pressing: {
        float t = pressDuration > 0 ? Mathf::Clamp01(elapsed_ / pressDuration) : 1.0f;
        // Half a sine wave: scale 1 at both ends and pressScale in the middle, so 0.9 at t = 0.5
        // with the default.
        return 1.0f - (1.0f - pressScale) * std::sin(t * Mathf::Pi);
    }
    case State::Closing:
        // Halfway through the default 0.25 s the scale is 0.9 and the alpha 0.5; a duration of 0
        // jumps straight to the end values.
        return Mathf::Lerp(1.0f, 0.8f, closeDuration > 0 ? elapsed_ / closeDuration : 1.0f);
    case State::Closed:
        return 0.8f;
    case State::Idle:
        break;
    }
    return 1.0f;
}

float Animator::VisualAlpha() const {
    switch (state_) {
    case State::Closing:
        return 1.0f - Mathf::Clamp01(closeDuration > 0 ? elapsed_ / closeDuration : 1.0f);
    case State::Closed:
        return 0.0f;
    case State::Idle:
    case State::Pressing:
        break;
    }
    return 1.0f;
}

KIVRANA_COMPONENT(Animator) {
    KV_FIELD(pressScale).Min(0);
    KV_FIELD(pressDuration).Min(0);
    KV_FIELD(closeDuration).Min(0);
    KV_OP(SetTrigger);
}

} // namespace kivrana
