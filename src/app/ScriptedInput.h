#pragma once

// A JSON timeline of key, axis, mouse and UI events that drives headless runs and scenario tests:
// {"events": [{"t": 0.5, "click": "NAME"}, {"t": 3.0, "key_down": "LeftShift"}, ...]}
// "t" is seconds of real time since start (virtual in headless runs).

#include <functional>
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
    ScriptedInput() = default;
    void ApplyDeviceEvents(Engine& engine);
    void ApplyUiEvents(Engine& engine);

    std::string file_;
    std::vector<Event> events_;
    size_t nextDevice_ = 0;
    size_t nextUi_ = 0;
};

} // namespace kivrana
