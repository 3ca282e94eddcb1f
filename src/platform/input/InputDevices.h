#pragma once

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/input/PointerTarget.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kivrana {

// Turns SDL events into the engine's input: keys, mouse buttons and axes, wheel, touch, game pad,
// and pointer events for the UI. The mouse is pointer 0; each finger gets its own id from 1, and the
// first finger down also drives the left mouse button, as touch screens do.
//
// The pointer stays free for the UI, so the mouse axes carry movement only while the view is
// dragged: "Mouse X" / "Mouse Y" while a mouse button that went down on open screen (not on a UI
// element) is held, or while the cursor is locked; on touch, while one finger that went down on open
// screen moves. "Mouse ScrollWheel" gets the wheel unless it is over a UI scroll area, and a pinch
// of two such fingers: spreading them is the wheel turned up.
class InputDevices {
public:
    // "Mouse X" / "Mouse Y" per pixel moved, and "Mouse ScrollWheel" per wheel notch.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollPerNotch = 0.1f;
    static constexpr float kPadDeadZone = 0.15f;
    // Each stick of a game pad, -1..1 (y forwards), measured from the edge of its dead zone.
    static constexpr const char* kPadStickAxes[] = {"Pad Left X", "Pad Left Y", "Pad Right X", "Pad Right Y"};
    static float PadStick(float raw);
    // Change of the distance between two pinching fingers per wheel notch, window pixels.
    static constexpr float kPinchPixelsPerNotch = 30.0f;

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
    void FingerDown(SDL_FingerID id, Vector2 window, bool onView);
    void FingerMoved(SDL_FingerID id, Vector2 window, Vector2 windowDelta, Input& input);
    void FingerUp(SDL_FingerID id);
    float PinchSpan() const;
    void Controller(const SDL_ControllerDeviceEvent& e);

    int windowWidth_ = 1280, windowHeight_ = 720;
    Vector2 mouse_;
    std::map<SDL_FingerID, int> fingers_;
    SDL_FingerID primaryFinger_ = -1;
    bool hasPrimaryFinger_ = false;
    unsigned lookButtons_ = 0; // mouse buttons held since a press on open screen, one bit each
    // Fingers that went down on open screen: the one that turns the view, and the one pinching with it.
    struct ViewFinger {
        SDL_FingerID id = -1;
        Vector2 at; // window pixels
    };
    std::optional<ViewFinger> lookFinger_, pinchFinger_;
    float pinchSpan_ = 0; // distance between the two at the last notch, window pixels
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool relative_ = false;
};

} // namespace kivrana
