#pragma once

// A JSON timeline of key, axis, mouse and UI events that drives headless runs and scenario tests:
// {"events": [{"t": 0.5, "click": "NAME"}, {"t": 3.0, "key_down": "LeftShift"}, ...]}
// "t" is seconds of real time since start (virtual in headless runs).
//
// A click, press or release takes the player's path: a pointer at the centre of the element's
// on-screen rectangle, through the pointer lock and the canvas's hit testing. An element that
// another one covers, or a locked pointer, stops the run like a missing object does. A drag
// slides the pointer of a pressed element (an on-screen stick) by dx, dy canvas units from where
// it was pressed: {"t": 1.2, "drag": {"name": "LeftStick", "dx": 0, "dy": -40}}.

#include "platform/core/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {

class Engine;
class PointerHandler;

class ScriptedInput {
public:
    // False with *error naming the file and the JSON path of the bad event.
    static std::unique_ptr<ScriptedInput> Load(const std::string& file, std::string* error);
    static std::unique_ptr<ScriptedInput> FromText(const std::string& text, const std::string& name,
                                                   std::string* error);
    ~ScriptedInput();

    // Hooks the timeline into the engine's frame (device events, then UI events).
    void Attach(Engine& engine);
    // Where typed text goes (the focused input field), if anywhere.
    std::function<PointerHandler*()> focusedText;
    bool Finished() const;

private:
    struct Event;
    struct Held {
        int pointerId;
        Vector2 point; // where it was pressed
        Vector2 at;    // where it is now
    };
    ScriptedInput() = default;
    void ApplyDeviceEvents(Engine& engine);
    void ApplyUiEvents(Engine& engine);
    // False once the run has been stopped for a bad event.
    bool Touch(Engine& engine, const Event& e);

    std::string file_;
    std::vector<Event> events_;
    size_t nextDevice_ = 0;
    size_t nextUi_ = 0;
    // Elements pressed and not yet released, each by a pointer of its own (two thumbs at once).
    std::map<std::string, Held> held_;
    int nextPointerId_ = kFirstPointerId;
    static constexpr int kFirstPointerId = 100; // clear of the mouse (0) and the fingers (1...)
};

} // namespace kivrana
