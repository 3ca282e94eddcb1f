/*
 * Feeds made-up SDL events to InputDevices and checks both places they come out: the axes and keys
 * of Input, and the calls made on a PointerTarget. Key, mouse and finger tests go through Rig,
 * whose Recorder turns target calls into strings so that their order and canvas coordinates can be
 * compared at once. The pad tests use SDL's own event queue instead, with a virtual joystick as
 * the source and no target. In both, events gather until Input::BeginFrame, and only then are
 * axes, Down, Held and Up read.
 */
#include "platform/input/InputDevices.h"
#include "platform/input/KeyMap.h"
#include "support/SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivrana {
namespace {

using namespace test;

// A screen UI of rectangles (canvas units): `controls` cover the view, `scrollAreas` take the wheel.
struct Box {
    Vector2 min, max;
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Keeps target calls in arrival order as text, such as "down 0 1 100,300" for pointer 0, button 1.
// Moves have no button and are written with 0. Coordinates are cut to whole numbers, so expected
// points are best chosen whole.
struct Recorder : PointerTarget {
    std::vector<std::string> events;
    std::vector<Box> controls, scrollAreas;
    void PointerDown(int id, int button, Vector2 p) override { Add("down", id, button, p); }
    void PointerUp(int id, int button, Vector2 p) override { Add("up", id, button, p); }
    void PointerMove(int id, Vector2 p) override { Add("move", id, 0, p); }
    void Wheel(Vector2, float amount) override { events.push_back("wheel " + std::to_string(int(amount))); }
    void TextInput(const std::string& utf8) override { events.push_back("text " + utf8); }
    bool Covers(Vector2 p) const override { return Inside(controls, p) || Inside(scrollAreas, p); }
    bool Scrolls(Vector2 p) const override { return Inside(scrollAreas, p); }
    static bool Inside(const std::vector<Box>& boxes, Vector2 p) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Contains(p); });
    }
    void Add(const char* what, int id, int button, Vector2 p) {
        events.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(button) + " " +
                         std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

// Devices feeding one input, with the recorder as the screen UI.
struct Rig {
    void Feed(const SDL_Event& e) { devices.Handle(e, input, &recorder); }
    InputDevices devices;
    Input input;
    Recorder recorder;
};

class InputDevicesTest : public ::testing::Test, protected Rig {};

TEST(KeyMap, SdlKeysReachTheNamesTheScenesUse) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // The rows take the ends of the letter, digit and function key runs. The keypad's 0 has its
    // own row because SDL numbers the keypad codes 1 to 9 and then 0, unlike the digits. Caps Lock
    // is a key without a mapping, which comes back as None.
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_KP_8, KeyCode::Keypad8},
        {SDLK_KP_5, KeyCode::Keypad5},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(InputDevicesTest, KeysGoDownAndUpOnceWhateverTheRepeat) {
    Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    input.BeginFrame();
    EXPECT_TRUE(input.Down(KeyCode::LeftShift));
    Feed(Key(SDL_KEYUP, SDLK_LSHIFT, true)); // a repeat is never a change
    Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT, true));
    // The release marked as a repeat must be dropped too: if it counted, Held would be false here.
    // Down is true only in the frame after the press, so this second BeginFrame clears it while
    // Held stays.
    input.BeginFrame();
    EXPECT_TRUE(input.Held(KeyCode::LeftShift));
    EXPECT_FALSE(input.Down(KeyCode::LeftShift));
    Feed(Key(SDL_KEYUP, SDLK_LSHIFT));
    input.BeginFrame();
    EXPECT_TRUE(input.Up(KeyCode::LeftShift));
}

TEST_F(InputDevicesTest, MouseMovesAlwaysMoveThePointerAndTheAxesOnlyWhileTheViewIsDragged) {
    Feed(Motion(300, 200, 10, -5)); // SDL counts down the screen
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 0.0f) << "a free pointer moving over the view turns nothing";
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200));
    Feed(Motion(310, 195, 10, -5, SDL_BUTTON_LMASK));
    Feed(Motion(320, 190, 10, -5, SDL_BUTTON_LMASK));
    input.BeginFrame();
    // Two drags of 10 px right and 5 px up, at 0.1 axis units a pixel, make 20 * 0.1 = 2 and 10 *
    // 0.1 = 1. The first motion is not among them, as it belonged to the frame before.
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 1.0f);
    // The default mapping flips y so that canvas points count up from the bottom of a 720 window.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"move 0 0 300,520", "down 0 0 300,520",
                                                         "move 0 0 310,525", "move 0 0 320,530"}));
}

// Which mouse moves turn the view: a table of event sequences, each on fresh devices, and the
// "Mouse X" they leave in the frame after the last of them. A control covers (0, 0)-(400, 200) of the
// canvas, window y 520..720.
TEST(InputDevicesLook, OnlyADragThatStartsOnOpenScreenTurnsTheView) {
    using Steps = std::function<void(Rig&)>;
    auto press = [](Uint8 button, int x, int y) {
        return [=](Rig& f) { f.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, button, x, y)); };
    };
    auto release = [](Uint8 button) {
        return [=](Rig& f) { f.Feed(MouseButton(SDL_MOUSEBUTTONUP, button, 900, 300)); };
    };
    // Moves 30 px right, worth 3 on the axis if it turns the view. The mask is the set of buttons
    // SDL reports as held during the motion; it is separate from the press events and can disagree
    // with them.
    auto move = [](Uint32 buttons) { return [=](Rig& f) { f.Feed(Motion(900, 300, 30, 0, buttons)); }; };
    struct Case {
        const char* what;
        std::vector<Steps> steps;
        float mouseX;
    };
    // A press at window (100, 600) is canvas (100, 120), inside the control, while (900, 300) is
    // canvas (900, 420), on open screen. In the row with the lost release, the drag has to end
    // because the motion reports no button, as no button-up event comes.
    const Case cases[] = {
        {"no button held", {move(0)}, 0},
        {"left drag on the view", {press(SDL_BUTTON_LEFT, 900, 300), move(SDL_BUTTON_LMASK)}, 3},
        {"right drag on the view", {press(SDL_BUTTON_RIGHT, 900, 300), move(SDL_BUTTON_RMASK)}, 3},
        {"middle drag on the view", {press(SDL_BUTTON_MIDDLE, 900, 300), move(SDL_BUTTON_MMASK)}, 3},
        {"drag from a control onto the view", {press(SDL_BUTTON_LEFT, 100, 600), move(SDL_BUTTON_LMASK)}, 0},
        {"after the release", {press(SDL_BUTTON_LEFT, 900, 300), release(SDL_BUTTON_LEFT), move(0)}, 0},
        {"a release SDL lost", {press(SDL_BUTTON_LEFT, 900, 300), move(0)}, 0},
        {"a control's press does not stop a drag already on",
         {press(SDL_BUTTON_RIGHT, 900, 300), press(SDL_BUTTON_LEFT, 100, 600),
          move(SDL_BUTTON_RMASK | SDL_BUTTON_LMASK)},
         3},
        {"the locked cursor looks without a button",
         {[](Rig& f) { f.input.cursorLocked = true; }, move(0)},
         3},
    };
    for (const Case& c : cases) {
        Rig f;
        f.recorder.controls = {{{0, 0}, {400, 200}}};
        for (const Steps& step : c.steps) {
            step(f);
        }
        f.input.BeginFrame();
        EXPECT_FLOAT_EQ(f.input.Axis("Mouse X"), c.mouseX) << c.what;
    }
}

TEST_F(InputDevicesTest, TheWheelZoomsUnlessItIsOverAScrollArea) {
    recorder.scrollAreas = {{{0, 0}, {400, 200}}};
    // The wheel steps are given no position here, so the pointer is moved first: the last motion
    // decides which area they fall on.
    Feed(Motion(900, 300, 0, 0));
    Feed(WheelNotch(1));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), 0.1f);
    SDL_Event flipped = WheelNotch(1);
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(flipped);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), -0.1f);
    Feed(Motion(100, 600, 0, 0));
    Feed(WheelNotch(1));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), 0.0f) << "the list scrolls, the view stays";
    // The target hears of notches over the view as well as over the list. The two counted are the
    // first and the last; the flipped one does not read "wheel 1".
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "wheel 1"), 2);
}

TEST_F(InputDevicesTest, MouseButtonsAreKeysAndPointerZero) {
    // Replaces the default mapping with one at half scale: window (200, 120) becomes (200 / 2,
    // (720 - 120) / 2) = (100, 300).
    devices.toCanvas = [](float x, float y) { return Vector2{x / 2, (720 - y) / 2}; };
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 120));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 200, 120));
    input.BeginFrame();
    EXPECT_TRUE(input.Down(KeyCode::Mouse0));
    EXPECT_TRUE(input.Down(KeyCode::Mouse1));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 210, 120));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 210, 120)); // no name for it
    // Mouse events SDL makes up from touches are ignored: the finger events carry them.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    input.BeginFrame();
    EXPECT_TRUE(input.Up(KeyCode::Mouse0));
    EXPECT_TRUE(input.Held(KeyCode::Mouse1));
    // Both buttons share pointer id 0 and differ in the second number. The list is exact, so it
    // also shows that neither the X1 release nor the touch-made press reached the target.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"down 0 0 100,300", "down 0 1 100,300", "up 0 0 105,300"}));
}

TEST_F(InputDevicesTest, EachFingerIsItsOwnPointerAndTheFirstDrivesTheMouse) {
    // SDL gives finger positions as fractions of the window, so the size must be set first: (0.1,
    // 0.9) is window (100, 450) and canvas (100, 50).
    devices.SetWindowSize(1000, 500);
    recorder.controls = {{{750, 0}, {850, 100}}}; // under the second finger
    EXPECT_FALSE(input.Touched());
    Feed(Finger(SDL_FINGERDOWN, 71, 0.1f, 0.9f));
    Feed(Finger(SDL_FINGERDOWN, 72, 0.8f, 0.9f));
    // This finger went down on the control, at canvas (800, 50), so its 100 px to the left reach
    // the target as a move but leave the axis alone.
    Feed(Finger(SDL_FINGERMOTION, 72, 0.7f, 0.9f, -0.1f, 0));
    Feed(Finger(SDL_FINGERMOTION, 71, 0.2f, 0.8f, 0.1f, -0.1f));
    input.BeginFrame();
    EXPECT_TRUE(input.Held(KeyCode::Mouse0));
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 10.0f) << "100 pixels right, the first finger only";
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 5.0f);
    Feed(Finger(SDL_FINGERUP, 71, 0.2f, 0.8f));
    input.BeginFrame();
    EXPECT_FALSE(input.Held(KeyCode::Mouse0)) << "the second finger does not take the mouse over";
    Feed(Finger(SDL_FINGERDOWN, 73, 0.5f, 0.5f)); // the free id 1, and the mouse again
    input.BeginFrame();
    EXPECT_TRUE(input.Down(KeyCode::Mouse0));
    Feed(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f)); // never went down: nothing
    EXPECT_TRUE(input.Touched());
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"down 1 0 100,50", "down 2 0 800,50", "move 2 0 700,50",
                                        "move 1 0 200,100", "up 1 0 200,100", "down 1 0 500,250"}));
}

// Fingers on open screen: one turns the view, two pinch it nearer or farther; fingers on controls
// (a thumb on a pedal) are left out of both. The window is 1000 x 500 and a control covers its
// lower left corner, window (0..200, 400..500).
TEST_F(InputDevicesTest, OneFingerOnTheViewTurnsItAndTwoPinchIt) {
    devices.SetWindowSize(1000, 500);
    recorder.controls = {{{0, 0}, {200, 100}}};
    Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f)); // the thumb on the pedal
    Feed(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERMOTION, 1, 0.15f, 0.9f, 0.05f, 0));
    Feed(Finger(SDL_FINGERMOTION, 2, 0.6f, 0.5f, 0.1f, 0));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 10.0f) << "the finger on the view, not the first one down";
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), 0.0f);

    Feed(Finger(SDL_FINGERDOWN, 3, 0.4f, 0.5f)); // 200 px from finger 2
    // Finger 3 ends at x 300 and finger 2 at x 700, so the gap grows from 200 to 400 px. Both
    // moves land in one frame and their notches add up.
    Feed(Finger(SDL_FINGERMOTION, 3, 0.3f, 0.5f, -0.1f, 0));
    Feed(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f, 0.1f, 0));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 0.0f) << "a pinch does not turn";
    EXPECT_NEAR(input.Axis("Mouse ScrollWheel"), 6 * InputDevices::kScrollPerNotch, 1e-5f)
        << "200 px wider: six whole notches up";

    // The gap shrinks by 10 px to 390, too little for a notch. The next motion takes finger 2 to x
    // 350, leaving 50 px, which is far enough for notches down.
    Feed(Finger(SDL_FINGERMOTION, 2, 0.69f, 0.5f, -0.01f, 0));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), 0.0f) << "a tremble is no notch";
    Feed(Finger(SDL_FINGERMOTION, 2, 0.35f, 0.5f, -0.34f, 0));
    input.BeginFrame();
    EXPECT_LT(input.Axis("Mouse ScrollWheel"), 0.0f) << "closing the pinch zooms out";

    Feed(Finger(SDL_FINGERUP, 2, 0.35f, 0.5f));
    Feed(Finger(SDL_FINGERMOTION, 3, 0.4f, 0.5f, 0.1f, 0));
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 10.0f) << "the finger left on the view turns it again";
}

TEST_F(InputDevicesTest, TypedTextGoesToTheTarget) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text lives in a fixed array inside the event, so the copy is bounded and terminated. The
    // ğ takes two bytes in UTF-8 and must arrive whole.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "ğ@");
    Feed(e);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"text ğ@"});
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(devices.Handle(other, input, &recorder));
}

// A virtual game pad from SDL itself, feeding the devices and the input a frame at a time.
class GamePad : public ::testing::Test {
protected:
    // The order matters: the subsystem must be up before a pad can be attached, and the attached
    // index is needed to open it. A failed ASSERT leaves early, but googletest still calls
    // TearDown, which relies on index_ and stick_ being -1 and null for steps not reached.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(stick_, nullptr) << SDL_GetError();
        devices_.emplace();
    }

    // The devices close their pads before the pad and the subsystem go.
    void TearDown() override {
        devices_.reset();
        if (stick_ != nullptr) {
            SDL_JoystickClose(stick_);
        }
        if (index_ >= 0) {
            SDL_JoystickDetachVirtual(index_);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Runs one frame. The update turns the values set on the virtual pad into queued events, the
    // loop drains them into the devices, EndEvents comes once after the last of them, and
    // BeginFrame then makes the result readable. A value set after Pump is first seen by the next
    // call.
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            devices_->Handle(e, input_, nullptr);
        }
        devices_->EndEvents(input_);
        input_.BeginFrame();
    }

    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    std::optional<InputDevices> devices_;
    Input input_;
};

// Its left stick and d-pad drive "Horizontal" and "Vertical", its other buttons are keys.
TEST_F(GamePad, StickAndDirectionPadFeedTheAxesOutsideTheDeadZoneAndButtonsAreKeys) {
    struct Case {
        Sint16 x, y;
        Uint8 dpadDown;
        float horizontal, vertical;
    };
    // These axes are not stretched past the dead zone: 16384 of 32767 reads as a plain 0.5. SDL's
    // y grows downwards, so stick up is negative and gives +1. In the last row the stick's y is 0
    // and the -1 comes from the d-pad alone.
    const Case cases[] = {
        {16384, 0, 0, 0.5f, 0}, // half right
        {0, -32767, 0, 0, 1},   // stick up is forwards
        {3000, 3000, 0, 0, 0},  // inside the dead zone
        {-32768, 0, 1, -1, -1}, // full left, d-pad down
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        SDL_JoystickSetVirtualButton(stick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, c.dpadDown);
        Pump();
        EXPECT_NEAR(input_.Axis("Horizontal"), c.horizontal, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(input_.Axis("Vertical"), c.vertical, 1e-3f) << c.x << "," << c.y;
    }
    const std::pair<SDL_GameControllerButton, KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PadRightShoulder},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
    };
    for (const auto& [button, key] : buttons) {
        SDL_JoystickSetVirtualButton(stick_, button, 1);
        Pump();
        EXPECT_TRUE(input_.Down(key)) << KeyName(key);
        SDL_JoystickSetVirtualButton(stick_, button, 0);
        Pump();
        EXPECT_TRUE(input_.Up(key)) << KeyName(key);
    }
}

// Both sticks feed their own axes, measured from the dead zone's edge, forwards up.
TEST_F(GamePad, EachStickFeedsItsOwnAxesFromTheEdgeOfTheDeadZone) {
    struct Case {
        Sint16 lx, ly, rx, ry;
        float leftX, leftY, rightX, rightY;
    };
    const float edge = InputDevices::kPadDeadZone;
    // The third row puts the stick midway between the edge and full travel. With an edge of 0.2,
    // for instance, that is 0.2 + 0.8 / 2 = 0.6, and (0.6 - 0.2) / 0.8 gives back 0.5. The cast
    // cuts the fraction off, an error well within the 1e-3 tolerance.
    const Case cases[] = {
        {32767, 0, 0, -32767, 1, 0, 0, 1}, // left full right, right full forwards
        {0, 3000, 3000, 0, 0, 0, 0, 0},    // inside the dead zone
        {0, 0, Sint16(-32767 * (edge + (1 - edge) / 2)), 0, 0, 0, -0.5f, 0}, // halfway past its edge
        {0, 32767, 0, 0, 0, -1, 0, 0},                                       // left stick pulled back
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, c.lx);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, c.ly);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_RIGHTX, c.rx);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_RIGHTY, c.ry);
        Pump();
        SCOPED_TRACE(std::to_string(c.lx) + "," + std::to_string(c.ly) + " " + std::to_string(c.rx) + "," +
                     std::to_string(c.ry));
        EXPECT_NEAR(input_.Axis("Pad Left X"), c.leftX, 1e-3f);
        EXPECT_NEAR(input_.Axis("Pad Left Y"), c.leftY, 1e-3f);
        EXPECT_NEAR(input_.Axis("Pad Right X"), c.rightX, 1e-3f);
        EXPECT_NEAR(input_.Axis("Pad Right Y"), c.rightY, 1e-3f);
    }
}

} // namespace
} // namespace kivrana
