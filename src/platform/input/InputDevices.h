#pragma once

#include "platform/core/Input.h"
#include "platform/core/Math.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

namespace kivrana {

// Where pointer and text events for the screen UI go (points in canvas units).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void PointerDown(int pointerId, int button, Vector2 point) = 0;
    virtual void PointerUp(int pointerId, int button, Vector2 point) = 0;
    virtual void PointerMove(int pointerId, Vector2 point) = 0;
    virtual void Wheel(Vector2 point, float amount) = 0;
    virtual void Text(const std::string& utf8) = 0;
};

// Turns SDL events into the engine's input: keys, mouse buttons and axes, wheel, touch, game pad,
// and pointer events for the UI. The mouse is pointer 0; each finger gets its own id from 1, and the
// first finger down also drives the left mouse button and the mouse axes, as touch screens do.
class InputDevices {
public:
    // "Mouse X" / "Mouse Y" per pixel moved, and "Mouse ScrollWheel" per wheel notch.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollPerNotch = 0.1f;
    static constexpr float kPadDeadZone = 0.15f;

    ~InputDevices();

    // The window's size in window coordinates (mouse and touch) and the canvas point of one.
    void SetWindowSize(int width, int height) { windowWidth_ = width, windowHeight_ = height; }
    std::function<Vector2(float x, float y)> toCanvas;

    // Returns false for events that are not input.
    bool Handle(const SDL_Event& event, Input& input, PointerTarget* target);
    // After the frame's events: game pad axes.
    void EndEvents(Input& input);
    // Relative mouse mode follows Input::cursorLocked.
    void ApplyCursorLock(const Input& input);
    // Before SDL's controller subsystem shuts down.
    void ClosePads();

private:
    Vector2 CanvasPoint(float windowX, float windowY) const;
    void MouseAt(Input& input, Vector2 p);
    void Finger(const SDL_TouchFingerEvent& e, Input& input, PointerTarget* target);
    void Controller(const SDL_ControllerDeviceEvent& e);

    int windowWidth_ = 1280, windowHeight_ = 720;
    Vector2 mouse_;
    std::map<SDL_FingerID, int> fingers_;
    SDL_FingerID primaryFinger_ = -1;
    bool hasPrimaryFinger_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool relative_ = false;
};

} // namespace kivrana
