/*
 * Translates SDL events into key states, a mouse position, axis movement and pointer calls for the
 * UI. Handle takes events one at a time, and EndEvents then polls the open pads, so the pad axes
 * show their state after the events rather than single changes. Positions pass through CanvasPoint
 * before they reach Input or the target, while view drags and pinches are measured in window
 * pixels. Whether a press may turn the view is decided once, as it goes down, and remembered in
 * lookButtons_, lookFinger_ and pinchFinger_.
 */
#include "platform/input/InputDevices.h"

#include "platform/core/Log.h"
#include "platform/input/KeyMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrana {
namespace {

// The engine's mouse buttons (0 left, 1 right, 2 middle) held in an SDL button state, one bit each.
unsigned HeldButtons(Uint32 state) {
    // SDL orders these bits left, middle, right, so they cannot be copied across: a held right
    // button is 4 in SDL's state and 2 here.
    return ((state & SDL_BUTTON_LMASK) ? 1u : 0u) | ((state & SDL_BUTTON_RMASK) ? 2u : 0u) |
           ((state & SDL_BUTTON_MMASK) ? 4u : 0u);
}

// The d-pad is left out: it drives the axes.
KeyCode PadKey(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::PadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return KeyCode::PadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return KeyCode::PadRightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::PadRightShoulder;
    default:
        return KeyCode::None;
    }
}

} // namespace

InputDevices::~InputDevices() {
    ClosePads();
}

void InputDevices::ClosePads() {
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
    // Emptying the map keeps closed handles from being polled or closed again, so the destructor
    // may follow an earlier call.
    pads_.clear();
}

Vector2 InputDevices::CanvasPoint(float windowX, float windowY) const {
    if (toCanvas) {
        return toCanvas(windowX, windowY);
    }
    // Without a converter only Y changes, to grow upwards: in a window 720 high, y 0 becomes 720
    // and y 700 becomes 20.
    return {windowX, float(windowHeight_) - windowY};
}

void InputDevices::MouseAt(Input& input, Vector2 p) {
    // Wheel events are placed by this stored point, which follows both the mouse and the primary
    // finger.
    mouse_ = p;
    input.SetMousePosition(p);
}

bool InputDevices::Handle(const SDL_Event& event, Input& input, PointerTarget* target) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is swallowed, so holding a key sets its state once.
        if (!event.key.repeat) {
            input.SetKeyState(KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return true; // the finger events carry it
        }
        int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                     : event.button.button == SDL_BUTTON_RIGHT  ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
        if (button < 0) {
            return true;
        }
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Relies on Mouse0 and the two codes after it being consecutive, in the order left, right,
        // middle.
        input.SetKeyState(KeyCode(int(KeyCode::Mouse0) + button), down);
        Vector2 p = CanvasPoint(float(event.button.x), float(event.button.y));
        MouseAt(input, p);
        unsigned bit = 1u << button;
        // A release clears the bit wherever the pointer is, but a press sets it only off the UI,
        // so a drag begun on a control does not start turning the view once it leaves the control.
        // Covers is asked before PointerDown, so the UI's reaction to the press cannot change the
        // answer.
        if (!down) {
            lookButtons_ &= ~bit;
        } else if (!(target && target->Covers(p))) {
            lookButtons_ |= bit;
        }
        if (target) {
            down ? target->PointerDown(0, button, p) : target->PointerUp(0, button, p);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return true;
        }
        // A release SDL never reported (the window lost the focus) ends the drag too.
        lookButtons_ &= HeldButtons(event.motion.state);
        // A locked cursor turns the view with no button held. Moving 20 pixels right and 10 down
        // adds 2 to X and -1 to Y, since SDL's Y grows downwards.
        if (lookButtons_ != 0 || input.cursorLocked) {
            input.AddMouseDelta(float(event.motion.xrel) * kMouseAxisPerPixel,
                                -float(event.motion.yrel) * kMouseAxisPerPixel);
        }
        Vector2 p = CanvasPoint(float(event.motion.x), float(event.motion.y));
        MouseAt(input, p);
        if (target) {
            target->PointerMove(0, p);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return true;
        }
        // preciseY may be a fraction of a notch. A flipped wheel has its sign turned back: 1.5
        // flipped gives -1.5 notches, or -0.15 of scroll.
        float notches =
            event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        if (!(target && target->Scrolls(mouse_))) {
            input.AddScroll(notches * kScrollPerNotch);
        }
        // The target gets the wheel in either case; only the game's scroll depends on Scrolls.
        if (target) {
            target->Wheel(mouse_, notches);
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        Finger(event.tfinger, input, target);
        return true;
    case SDL_TEXTINPUT:
        if (target) {
            target->TextInput(event.text.text);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        input.SetKeyState(PadKey(SDL_GameControllerButton(event.cbutton.button)),
                          event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        Controller(event.cdevice);
        return true;
    default:
        return false;
    }
}

void InputDevices::Finger(const SDL_TouchFingerEvent& e, Input& input, PointerTarget* target) {
    // SDL gives finger positions as fractions of the window: x 0.5 at a width of 1280 is pixel
    // 640.
    Vector2 window{e.x * float(windowWidth_), e.y * float(windowHeight_)};
    Vector2 p = CanvasPoint(window.x, window.y);
    if (e.type == SDL_FINGERDOWN) {
        input.NoteTouch();
        // Takes the lowest free id, leaving 0 to the mouse: with 1 and 2 down, lifting 1 lets the
        // next finger reuse it while 2 keeps its own.
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) {
            ++id;
        }
        fingers_[e.fingerId] = id;
        // A finger becomes primary only by going down while there is none; those already down do
        // not inherit the role when it lifts.
        if (!hasPrimaryFinger_) {
            hasPrimaryFinger_ = true;
            primaryFinger_ = e.fingerId;
            input.SetKeyState(KeyCode::Mouse0, true);
            MouseAt(input, p);
        }
        FingerDown(e.fingerId, window, !(target && target->Covers(p)));
        if (target) {
            target->PointerDown(id, 0, p);
        }
        return;
    }
    auto it = fingers_.find(e.fingerId);
    if (it == fingers_.end()) {
        return;
    }
    bool primary = hasPrimaryFinger_ && primaryFinger_ == e.fingerId;
    if (e.type == SDL_FINGERMOTION) {
        if (primary) {
            MouseAt(input, p);
        }
        FingerMoved(e.fingerId, window, {e.dx * float(windowWidth_), e.dy * float(windowHeight_)}, input);
        if (target) {
            target->PointerMove(it->second, p);
        }
        return;
    }
    // The id must be read before the erase below, which invalidates the iterator.
    if (target) {
        target->PointerUp(it->second, 0, p);
    }
    fingers_.erase(it);
    FingerUp(e.fingerId);
    if (primary) {
        hasPrimaryFinger_ = false;
        input.SetKeyState(KeyCode::Mouse0, false);
    }
}

void InputDevices::FingerDown(SDL_FingerID id, Vector2 window, bool onView) {
    if (!onView) {
        return;
    }
    // The first finger on the view turns it, the second pinches and further ones are ignored.
    // pinchFinger_ is set only while lookFinger_ is, which PinchSpan depends on.
    if (!lookFinger_) {
        lookFinger_ = ViewFinger{id, window};
    } else if (!pinchFinger_) {
        pinchFinger_ = ViewFinger{id, window};
        pinchSpan_ = PinchSpan();
    }
}

void InputDevices::FingerMoved(SDL_FingerID id, Vector2 window, Vector2 windowDelta, Input& input) {
    ViewFinger* f = lookFinger_ && lookFinger_->id == id     ? &*lookFinger_
                    : pinchFinger_ && pinchFinger_->id == id ? &*pinchFinger_
                                                             : nullptr;
    if (!f) {
        return;
    }
    f->at = window;
    // With two fingers on the view only their distance counts, so a pinch does not turn the view
    // as well.
    if (!pinchFinger_) {
        input.AddMouseDelta(windowDelta.x * kMouseAxisPerPixel, -windowDelta.y * kMouseAxisPerPixel);
        return;
    }
    // Whole notches only, so that a trembling pinch does not zoom.
    float notches = std::trunc((PinchSpan() - pinchSpan_) / kPinchPixelsPerNotch);
    // From a span of 200, spreading to 275 gives trunc(75 / 30) = 2 notches. The reference moves
    // to 260, not 275, so the remaining 15 pixels count towards the next notch.
    if (notches != 0) {
        input.AddScroll(notches * kScrollPerNotch);
        pinchSpan_ += notches * kPinchPixelsPerNotch;
    }
}

void InputDevices::FingerUp(SDL_FingerID id) {
    if (pinchFinger_ && pinchFinger_->id == id) {
        pinchFinger_.reset();
    } else if (lookFinger_ && lookFinger_->id == id) {
        // The pinching finger takes over the view when the first one lifts, so a lone finger is
        // held in lookFinger_; with no second finger both end up empty.
        lookFinger_ = pinchFinger_;
        pinchFinger_.reset();
    }
}

float InputDevices::PinchSpan() const {
    // Both fingers must be set, as dereferencing an empty optional is undefined.
    Vector2 d = pinchFinger_->at - lookFinger_->at;
    return std::hypot(d.x, d.y);
}

void InputDevices::Controller(const SDL_ControllerDeviceEvent& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.which)) {
            // SDL's added event carries a device index but the removed event an instance id, so
            // pads are keyed by instance id for the lookup below.
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            Log::Info(std::string("game pad connected: ") + SDL_GameControllerName(pad));
        }
        return;
    }
    if (auto it = pads_.find(e.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
    }
}

void InputDevices::EndEvents(Input& input) {
    // These start at zero and are written even with no pad open, so unplugging a deflected pad
    // brings its axes back to rest.
    float h = 0, v = 0;
    // Left x, left y, right x, right y; y grows forwards.
    std::array<float, 4> sticks{};
    for (const auto& entry : pads_) {
        SDL_GameController* pad = entry.second;
        auto raw = [&](SDL_GameControllerAxis a) {
            // SDL's range is -32768 to 32767, so a full negative push lands just past -1 and
            // relies on the later clamps.
            return float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
        };
        auto axis = [&](SDL_GameControllerAxis a) {
            float value = raw(a);
            // Cuts the dead zone without rescaling, unlike PadStick: 0.2 stays 0.2 here but
            // becomes about 0.06 there.
            return std::fabs(value) < kPadDeadZone ? 0.0f : value;
        };
        auto button = [&](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad, b) ? 1.0f : 0.0f;
        };
        float ph = axis(SDL_CONTROLLER_AXIS_LEFTX) + button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                   button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        // SDL's stick Y grows downwards; "Vertical" grows forwards.
        float pv = -axis(SDL_CONTROLLER_AXIS_LEFTY) + button(SDL_CONTROLLER_BUTTON_DPAD_UP) -
                   button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        // Pads are not added up: the strongest push wins, and on a tie the pad met first.
        h = std::fabs(ph) > std::fabs(h) ? ph : h;
        v = std::fabs(pv) > std::fabs(v) ? pv : v;
        const std::array<float, 4> these = {
            PadStick(raw(SDL_CONTROLLER_AXIS_LEFTX)), PadStick(-raw(SDL_CONTROLLER_AXIS_LEFTY)),
            PadStick(raw(SDL_CONTROLLER_AXIS_RIGHTX)), PadStick(-raw(SDL_CONTROLLER_AXIS_RIGHTY))};
        for (size_t i = 0; i < sticks.size(); ++i) {
            sticks[i] = std::fabs(these[i]) > std::fabs(sticks[i]) ? these[i] : sticks[i];
        }
    }
    // Stick and d-pad add up within one pad, so 0.8 plus a pressed d-pad gives 1.8 and is cut to 1
    // here.
    input.SetAxisSource("pad", "Horizontal", Mathf::Clamp(h, -1.0f, 1.0f));
    input.SetAxisSource("pad", "Vertical", Mathf::Clamp(v, -1.0f, 1.0f));
    for (size_t i = 0; i < sticks.size(); ++i) {
        // The names in kPadStickAxes must keep the order in which the sticks array is filled.
        input.SetAxisSource("pad", kPadStickAxes[i], sticks[i]);
    }
}

float InputDevices::PadStick(float raw) {
    const float a = std::fabs(raw);
    if (a < kPadDeadZone) {
        return 0;
    }
    // Rescales the rest of the travel so that output starts from 0 at the dead zone's edge: 0.575
    // gives 0.425 / 0.85 = 0.5, and -0.575 gives -0.5.
    return std::copysign(Mathf::Clamp((a - kPadDeadZone) / (1 - kPadDeadZone), 0.0f, 1.0f), raw);
}

void InputDevices::ApplyCursorLock(const Input& input) {
    // SDL is called only when the wish differs from the mode last set, so this can run every
    // frame.
    if (input.cursorLocked != relative_) {
        relative_ = input.cursorLocked;
        SDL_SetRelativeMouseMode(relative_ ? SDL_TRUE : SDL_FALSE);
    }
}

} // namespace kivrana
