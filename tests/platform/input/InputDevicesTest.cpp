#include "platform/input/InputDevices.h"
#include "platform/input/KeyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana {
namespace {

struct Recorder : PointerTarget {
    std::vector<std::string> events;
    void PointerDown(int id, int button, Vector2 p) override { Add("down", id, button, p); }
    void PointerUp(int id, int button, Vector2 p) override { Add("up", id, button, p); }
    void PointerMove(int id, Vector2 p) override { Add("move", id, 0, p); }
    void Wheel(Vector2, float amount) override { events.push_back("wheel " + std::to_string(int(amount))); }
    void Text(const std::string& utf8) override { events.push_back("text " + utf8); }
    void Add(const char* what, int id, int button, Vector2 p) {
        events.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(button) + " " +
                         std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

class InputDevicesTest : public ::testing::Test {
protected:
    void Feed(const SDL_Event& e) { devices.Handle(e, input, &recorder); }
    InputDevices devices;
    Input input;
    Recorder recorder;
};

TEST(KeyMap, SdlKeysReachTheNamesTheScenesUse) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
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
    input.BeginFrame();
    EXPECT_TRUE(input.Held(KeyCode::LeftShift));
    EXPECT_FALSE(input.Down(KeyCode::LeftShift));
    Feed(Key(SDL_KEYUP, SDLK_LSHIFT));
    input.BeginFrame();
    EXPECT_TRUE(input.Up(KeyCode::LeftShift));
}

TEST_F(InputDevicesTest, MouseMovesFeedTheAxesAndThePointer) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 10;
    motion.motion.yrel = -5; // SDL counts down the screen
    motion.motion.x = 300;
    motion.motion.y = 200;
    Feed(motion);
    Feed(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    Feed(wheel);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 1.0f);
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), 0.1f);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(wheel);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.Axis("Mouse ScrollWheel"), -0.1f);
    // The default mapping flips y so that canvas points count up from the bottom of a 720 window.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"move 0 0 300,520", "move 0 0 300,520", "wheel 1", "wheel -1"}));
}

TEST_F(InputDevicesTest, MouseButtonsAreKeysAndPointerZero) {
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
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"down 0 0 100,300", "down 0 1 100,300", "up 0 0 105,300"}));
}

TEST_F(InputDevicesTest, EachFingerIsItsOwnPointerAndTheFirstDrivesTheMouse) {
    devices.SetWindowSize(1000, 500);
    Feed(Finger(SDL_FINGERDOWN, 71, 0.1f, 0.9f));
    Feed(Finger(SDL_FINGERDOWN, 72, 0.8f, 0.9f));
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
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"down 1 0 100,50", "down 2 0 800,50", "move 2 0 700,50",
                                        "move 1 0 200,100", "up 1 0 200,100", "down 1 0 500,250"}));
}

TEST_F(InputDevicesTest, TypedTextGoesToTheTarget) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "ğ@");
    Feed(e);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"text ğ@"});
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(devices.Handle(other, input, &recorder));
}

// A virtual game pad from SDL itself: its left stick and d-pad drive "Horizontal" and "Vertical".
TEST(GamePad, StickAndDirectionPadFeedTheAxesOutsideTheDeadZone) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    {
        InputDevices devices;
        Input input;
        auto pump = [&] {
            SDL_GameControllerUpdate();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                devices.Handle(e, input, nullptr);
            }
            devices.EndEvents(input);
            input.BeginFrame();
        };
        struct Case {
            Sint16 x, y;
            Uint8 dpadDown;
            float horizontal, vertical;
        };
        const Case cases[] = {
            {16384, 0, 0, 0.5f, 0}, // half right
            {0, -32767, 0, 0, 1},   // stick up is forwards
            {3000, 3000, 0, 0, 0},  // inside the dead zone
            {-32768, 0, 1, -1, -1}, // full left, d-pad down
        };
        for (const Case& c : cases) {
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.x);
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, c.y);
            SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, c.dpadDown);
            pump();
            EXPECT_NEAR(input.Axis("Horizontal"), c.horizontal, 1e-3f) << c.x << "," << c.y;
            EXPECT_NEAR(input.Axis("Vertical"), c.vertical, 1e-3f) << c.x << "," << c.y;
        }
    }
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
} // namespace kivrana
