/*
 * Turns device events that arrive at any moment into input state that holds for a whole frame.
 * Key, mouse and scroll setters write to pending fields, and BeginFrame moves these into the
 * current ones, keeping the previous key state in wasHeld_. Axis sources skip that step, so Axis
 * sees a new value at once. The static methods forward to the current engine's Input.
 */
#include "platform/core/Input.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace kivrana {
namespace {

Input& Current() {
    return Engine::Current().GetInput();
}

// Opposite keys cancel to 0, and holding both keys of one direction still gives 1, not 2.
float KeyAxis(const Input& in, KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    float v = 0;
    if (in.Held(plus) || in.Held(plusAlt)) {
        v += 1;
    }
    if (in.Held(minus) || in.Held(minusAlt)) {
        v -= 1;
    }
    return v;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return Current().Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Current().Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Current().Up(key);
}
float Input::GetAxis(std::string_view name) {
    return Current().Axis(name);
}
bool Input::GetMouseButton(int button) {
    return Current().Held(KeyCode(int(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonDown(int button) {
    return Current().Down(KeyCode(int(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonUp(int button) {
    return Current().Up(KeyCode(int(KeyCode::Mouse0) + button));
}
Vector2 Input::MousePosition() {
    return Current().mousePosition_;
}
void Input::SetCursorLocked(bool locked) {
    Current().cursorLocked = locked;
}
bool Input::CursorLocked() {
    return Current().cursorLocked;
}
bool Input::TouchUsed() {
    return Current().Touched();
}
void Input::AliasKeys(std::vector<std::pair<KeyCode, KeyCode>> aliases) {
    Current().SetKeyAliases(std::move(aliases));
}

void Input::SetKeyState(KeyCode key, bool held) {
    // Keeps the index inside the key arrays.
    if (key == KeyCode::None || size_t(key) >= kKeys) {
        return;
    }
    pending_[size_t(key)] = held;
    if (held) {
        // A press and release inside one frame still counts as a press of that frame.
        pressedSinceFrame_[size_t(key)] = true;
    }
}

void Input::SetAxisSource(const std::string& source, const std::string& axis, float value) {
    // The value stays until the same source writes this axis again; BeginFrame does not clear it.
    axisSources_[source][axis] = value;
}

void Input::AddMouseDelta(float dx, float dy) {
    pendingDx_ += dx;
    pendingDy_ += dy;
}

void Input::AddScroll(float amount) {
    pendingScroll_ += amount;
}

void Input::BeginFrame() {
    wasHeld_ = held_;
    for (size_t i = 0; i < kKeys; ++i) {
        // For a tap between two frames pending_ is already false, but the press flag makes the key
        // held now; the next frame finds both false and releases it.
        held_[i] = pending_[i] || pressedSinceFrame_[i];
        pressedSinceFrame_[i] = false;
    }
    // Must follow the loop, which overwrites held_. Since pending_ is untouched, an alias target
    // does not stay held by itself.
    ApplyAliases();
    mouseX_ = pendingDx_;
    mouseY_ = pendingDy_;
    scroll_ = pendingScroll_;
    pendingDx_ = pendingDy_ = pendingScroll_ = 0;
}

void Input::ApplyAliases() {
    // List order matters: A to B before B to C carries A through to C in one pass, the reverse
    // order does not.
    for (const auto& [from, to] : aliases_) {
        if (held_[size_t(from)] && to != KeyCode::None) {
            held_[size_t(to)] = true;
        }
    }
}

float Input::Axis(std::string_view name) const {
    // Mouse and scroll amounts return here unclamped, unlike the axes below.
    if (name == "Mouse X") {
        return mouseX_;
    }
    if (name == "Mouse Y") {
        return mouseY_;
    }
    if (name == "Mouse ScrollWheel") {
        return scroll_;
    }
    float best = 0;
    if (name == "Horizontal") {
        best = KeyAxis(*this, KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    } else if (name == "Vertical") {
        best = KeyAxis(*this, KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    }
    for (const auto& [source, axes] : axisSources_) {
        auto it = axes.find(std::string(name));
        // The strongest input wins rather than the sum: 0.4 and -0.7 give -0.7. On a tie the
        // earlier value stays, so keys beat an equal source.
        if (it != axes.end() && std::fabs(it->second) > std::fabs(best)) {
            best = it->second;
        }
    }
    return best < -1.0f ? -1.0f : (best > 1.0f ? 1.0f : best);
}

} // namespace kivrana
