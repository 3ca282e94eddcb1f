#pragma once

#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kivrana {

// This frame's input: keys held / went down / went up, axes, mouse, cursor lock.
// Devices (window, game pad, scripted timeline, on-screen controls) write into it; the game reads it.
class Input {
public:
    // Reading (static: the running engine's input).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static void SetCursorLocked(bool locked);
    static bool CursorLocked();
    // Whether a finger has touched the screen in this run: on-screen controls then lose their key hints.
    static bool TouchUsed();
    // While a `from` key is held, its `to` key reads held too (game pad buttons standing in for the
    // keys of an action). Replaces the earlier aliases; an empty list removes them.
    static void AliasKeys(std::vector<std::pair<KeyCode, KeyCode>> aliases);

    // Writing, by devices.
    void SetKeyState(KeyCode key, bool held);
    void SetAxisSource(const std::string& source, const std::string& axis, float value);
    void AddMouseDelta(float dx, float dy);
    void AddScroll(float amount);
    void SetMousePosition(Vector2 canvasPoint) { mousePosition_ = canvasPoint; }
    void NoteTouch() { touchUsed_ = true; }
    bool Touched() const { return touchUsed_; }
    void SetKeyAliases(std::vector<std::pair<KeyCode, KeyCode>> aliases) { aliases_ = std::move(aliases); }
    // Called by the engine first in every frame: edges since last frame, deltas reset.
    void BeginFrame();

    bool Held(KeyCode key) const { return held_[size_t(key)]; }
    bool Down(KeyCode key) const { return held_[size_t(key)] && !wasHeld_[size_t(key)]; }
    bool Up(KeyCode key) const { return !held_[size_t(key)] && wasHeld_[size_t(key)]; }
    float Axis(std::string_view name) const;
    bool cursorLocked = false;

private:
    void ApplyAliases();

    static constexpr size_t kKeys = size_t(KeyCode::Count);
    std::array<bool, kKeys> pending_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> wasHeld_{};
    std::array<bool, kKeys> pressedSinceFrame_{};
    // Axis values per source ("keys", "pad", "script", "touch"); the strongest wins.
    std::unordered_map<std::string, std::unordered_map<std::string, float>> axisSources_;
    float pendingDx_ = 0, pendingDy_ = 0, pendingScroll_ = 0;
    float mouseX_ = 0, mouseY_ = 0, scroll_ = 0;
    Vector2 mousePosition_;
    bool touchUsed_ = false;
    std::vector<std::pair<KeyCode, KeyCode>> aliases_;
};

} // namespace kivrana
