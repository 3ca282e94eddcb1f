/*
 * Turns a JSON timeline into timed input and feeds it to the engine frame by frame. FromText
 * checks and sorts the whole list before anything plays, so a malformed file is refused outright
 * rather than played in part. Attach then hooks two passes into the frame, one for keys, axes and
 * mouse and one for the UI. Both walk the same sorted list, each with its own index, passing over
 * the other's events. Mistakes in the file come back through *error, while those met during play
 * go to engine.Fail.
 */
#include "app/ScriptedInput.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonText.h"
#include "platform/core/KeyCode.h"
#include "platform/core/RegularFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace kivrana {

// One record serves all kinds. Fields an event does not use or leaves out keep their defaults, so
// a drag without "dy" moves 0 that way.
struct ScriptedInput::Event {
    enum class Kind { KeyDown, KeyUp, Axis, Mouse, Click, Press, Release, Drag, Text };
    double t = 0;
    Kind kind = Kind::Click;
    std::string path; // JSON path, for messages
    std::string name; // object name, or text
    KeyCode key = KeyCode::None;
    std::vector<std::pair<std::string, float>> axes;
    float dx = 0, dy = 0, scroll = 0;

    // Decides which pass plays an event. A new kind needs an entry here or a case in
    // ApplyDeviceEvents; with neither, both passes skip it silently.
    bool IsUi() const {
        return kind == Kind::Click || kind == Kind::Press || kind == Kind::Release || kind == Kind::Drag ||
               kind == Kind::Text;
    }
};

// Defined here because the header just declares Event, and destroying the vector of events needs
// the complete type.
ScriptedInput::~ScriptedInput() = default;

std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::string& file, std::string* error) {
    std::string text, reason;
    if (!ReadRegularFile(file, kMaxTextFileBytes, &text, &reason)) {
        *error = "input " + file + ": cannot read the file: " + reason;
        return nullptr;
    }
    return FromText(text, file, error);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromText(const std::string& text, const std::string& name,
                                                       std::string* error) {
    using json = nlohmann::json;
    // Fills *error and returns a null pointer constant, which converts to the empty unique_ptr at
    // each return.
    auto fail = [&](const std::string& path, const std::string& problem) {
        *error = "input " + name + ": " + path + ": " + problem;
        return nullptr;
    };
    json doc;
    std::string problem;
    if (!JsonText::Parse(text, &doc, &problem)) {
        *error = "input " + name + ": " + problem;
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        return fail("/", "expected {\"events\": [...]}");
    }
    // The constructor is private, so std::make_unique could not call it.
    auto script = std::unique_ptr<ScriptedInput>(new ScriptedInput());
    script->file_ = name;
    const json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        // The path is fixed before sorting, so messages point at the place in the file: the third
        // event is /events/2 whenever it plays.
        std::string path = "/events/" + std::to_string(i);
        // The order of the tests matters: "t" is looked up once e is known to be an object that
        // has it, and read as a double once it is known to be a number.
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !(e["t"].get<double>() >= 0)) {
            return fail(path, "expected an event with a time \"t\" of at least 0");
        }
        // {"t": 1} has one member and {"t": 1, "click": "A", "text": "b"} has three; both are
        // refused. Two actions at one time take two events.
        if (e.size() != 2) {
            return fail(path, "expected \"t\" and one action");
        }
        Event ev;
        ev.t = e["t"].get<double>();
        ev.path = path;
        // The search accepts the first member, merely to give the iterator a starting value. The
        // loop then moves it to the key that is not "t", which exists because the event has two
        // members, one of them "t".
        auto action = std::find_if(e.begin(), e.end(), [](const auto&) { return true; });
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() != "t") {
                action = it;
            }
        }
        const std::string& kind = action.key();
        const json& v = *action;
        std::string vpath = path + "/" + JsonText::Token(kind);
        if (kind == "click" || kind == "press" || kind == "release" || kind == "text") {
            if (!v.is_string()) {
                return fail(vpath, "expected a string");
            }
            ev.kind = kind == "click"     ? Event::Kind::Click
                      : kind == "press"   ? Event::Kind::Press
                      : kind == "release" ? Event::Kind::Release
                                          : Event::Kind::Text;
            ev.name = v.get<std::string>();
        } else if (kind == "key_down" || kind == "key_up") {
            if (!v.is_string()) {
                return fail(vpath, "expected a key name");
            }
            auto key = KeyFromName(v.get<std::string>());
            // A name that stands for KeyCode::None is refused like an unknown one.
            if (!key || *key == KeyCode::None) {
                return fail(vpath, "unknown key \"" + JsonText::Token(v.get<std::string>()) + "\"");
            }
            ev.kind = kind == "key_down" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
            ev.key = *key;
        } else if (kind == "axis") {
            if (!v.is_object() || v.empty()) {
                return fail(vpath, "expected {\"Vertical\": 1}");
            }
            // One event may set several axes. Both ends of the range are accepted, and one bad
            // value refuses the file.
            for (auto a = v.begin(); a != v.end(); ++a) {
                std::optional<float> value = JsonText::Float(*a);
                if (!value || *value < -1 || *value > 1) {
                    return fail(vpath + "/" + JsonText::Token(a.key()), "expected a number from -1 to 1");
                }
                ev.axes.emplace_back(a.key(), *value);
            }
            ev.kind = Event::Kind::Axis;
        } else if (kind == "mouse") {
            if (!v.is_object()) {
                return fail(vpath, "expected {\"dx\": 0, \"dy\": 0, \"scroll\": 0}");
            }
            // Each member is optional and an absent one stays 0, so an empty object is accepted
            // here, unlike for an axis.
            for (auto a = v.begin(); a != v.end(); ++a) {
                std::optional<float> value = JsonText::Float(*a);
                if ((a.key() != "dx" && a.key() != "dy" && a.key() != "scroll") || !value) {
                    return fail(vpath + "/" + JsonText::Token(a.key()),
                                "expected dx, dy or scroll with a number");
                }
                (a.key() == "dx" ? ev.dx : a.key() == "dy" ? ev.dy : ev.scroll) = *value;
            }
            ev.kind = Event::Kind::Mouse;
        } else if (kind == "drag") {
            // {"name": "LeftStick", "dx": 40, "dy": 0}: the pressed element's pointer to its press
            // point moved by dx, dy canvas units, y up.
            const bool named = v.is_object() && v.contains("name") && v["name"].is_string();
            if (!named) {
                return fail(vpath, "expected {\"name\": \"NAME\", \"dx\": 0, \"dy\": 0}");
            }
            for (auto a = v.begin(); a != v.end(); ++a) {
                // The name was checked above and is no number, so it has to be skipped before the
                // number test.
                if (a.key() == "name") {
                    continue;
                }
                std::optional<float> value = JsonText::Float(*a);
                if ((a.key() != "dx" && a.key() != "dy") || !value) {
                    return fail(vpath + "/" + JsonText::Token(a.key()), "expected name, dx or dy");
                }
                (a.key() == "dx" ? ev.dx : ev.dy) = *value;
            }
            ev.name = v["name"].get<std::string>();
            ev.kind = Event::Kind::Drag;
        } else {
            return fail(vpath, "unknown action \"" + JsonText::Token(kind) + "\"");
        }
        script->events_.push_back(std::move(ev));
    }
    // Stable, so events with equal times keep their order in the file: a press and a release both
    // at 1.0 still play as press, then release.
    std::stable_sort(script->events_.begin(), script->events_.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    return script;
}

// Both hooks hold plain references to this script and the engine, so the script must last as long
// as the engine may call them. Play declares it before the engine for that.
void ScriptedInput::Attach(Engine& engine) {
    engine.onAfterInput = [this, &engine] { ApplyDeviceEvents(engine); };
    engine.onPointerEvents = [this, &engine] { ApplyUiEvents(engine); };
}

// Each index also steps over the events of the other pass, so both reach the end of the list.
// After a failed UI event nextUi_ stays on that event and this remains false.
bool ScriptedInput::Finished() const {
    return nextDevice_ >= events_.size() && nextUi_ >= events_.size();
}

void ScriptedInput::ApplyDeviceEvents(Engine& engine) {
    // A nanosecond of slack, so a clock that rounding left at 0.4999999999 still plays an event
    // set for 0.5 in this frame.
    double now = engine.GetClock().realTime + 1e-9;
    Input& input = engine.GetInput();
    // All events that are due play in one frame, so a long frame catches up: if the clock goes
    // from 1.0 to 1.5, those at 1.1 and 1.4 both play.
    for (; nextDevice_ < events_.size() && events_[nextDevice_].t <= now; ++nextDevice_) {
        const Event& e = events_[nextDevice_];
        switch (e.kind) {
        case Event::Kind::KeyDown:
            input.SetKeyState(e.key, true);
            break;
        case Event::Kind::KeyUp:
            input.SetKeyState(e.key, false);
            break;
        case Event::Kind::Axis:
            for (const auto& [axis, value] : e.axes) {
                input.SetAxisSource("script", axis, value);
            }
            break;
        case Event::Kind::Mouse:
            input.AddMouseDelta(e.dx, e.dy);
            input.AddScroll(e.scroll);
            break;
        // UI kinds are stepped over; ApplyUiEvents reaches them with its own index.
        default:
            break;
        }
    }
}

// Text goes to the focused field and the other UI kinds to Touch. The first failure ends the pass,
// so later events do not act on a screen in the wrong state.
void ScriptedInput::ApplyUiEvents(Engine& engine) {
    double now = engine.GetClock().realTime + 1e-9;
    for (; nextUi_ < events_.size() && events_[nextUi_].t <= now; ++nextUi_) {
        const Event& e = events_[nextUi_];
        if (!e.IsUi()) {
            continue;
        }
        if (e.kind == Event::Kind::Text) {
            // Asked anew for each text event, since a click played just before may have moved the
            // focus. An unset callback counts as no focus.
            PointerHandler* receiver = focusedText ? focusedText() : nullptr;
            if (!receiver) {
                engine.Fail("input " + file_ + ": " + e.path + ": no input field has the focus");
                return;
            }
            receiver->OnTextInput(e.name);
            continue;
        }
        if (!Touch(engine, e)) {
            return;
        }
    }
}

namespace {

std::string Point(Vector2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f,%.0f", double(p.x), double(p.y));
    return buf;
}

} // namespace

// Plays one pointer gesture. Release and drag work from held_ alone, while click and press look
// the object up and go ahead when it is the one that would take a pointer at its own centre. False
// means engine.Fail has been called with the reason.
bool ScriptedInput::Touch(Engine& engine, const Event& e) {
    const char* verb = e.kind == Event::Kind::Click     ? "click"
                       : e.kind == Event::Kind::Press   ? "press"
                       : e.kind == Event::Kind::Release ? "release"
                                                        : "drag";
    auto fail = [&](const std::string& problem) {
        engine.Fail("input " + file_ + ": " + e.path + ": " + verb + " \"" + e.name + "\": " + problem);
        return false;
    };
    CanvasModule* canvas = engine.FindModule<CanvasModule>();
    if (!canvas) {
        return fail("no screen takes pointers in this run");
    }
    if (e.kind == Event::Kind::Release || e.kind == Event::Kind::Drag) {
        // A finger lifts or slides where it is, even when its element has gone meanwhile.
        auto held = held_.find(e.name);
        if (held == held_.end()) {
            return fail("it is not pressed");
        }
        if (e.kind == Event::Kind::Drag) {
            // Measured from the press point and not from the last position: a drag of 40 followed
            // by one of 60 ends 60 away, not 100.
            held->second.at = held->second.point + Vector2{e.dx, e.dy};
            canvas->PointerMove(held->second.pointerId, held->second.at);
        } else {
            canvas->PointerUp(held->second.pointerId, 0, held->second.at);
            held_.erase(held);
        }
        // Called after each gesture, so its events are handled before the next scripted event of
        // the same frame.
        canvas->PointerEvents();
        return true;
    }
    GameObject* target = engine.FindShown(e.name);
    if (!target) {
        engine.Fail("input " + file_ + ": " + e.path + ": no shown object named \"" + e.name + "\"");
        return false;
    }
    std::optional<ElementBox> box = CanvasModule::BoxOf(*target);
    if (!box) {
        return fail("it is not on any shown canvas");
    }
    Vector2 at = box->centre;
    // The centre alone has to be on the canvas, edges included; an element partly outside can
    // still be touched.
    if (at.x < 0 || at.x > kCanvasWidth || at.y < 0 || at.y > kCanvasHeight) {
        return fail("its centre " + Point(at) + " is off the screen");
    }
    if (engine.GetInput().cursorLocked) {
        return fail("the pointer is locked");
    }
    // Finding the object is not enough: another may lie over it. The messages tell apart a
    // different handler, a covering object that takes no pointer, and an empty spot.
    GameObject* reached = CanvasModule::HandlerAt(at);
    if (reached != target) {
        if (!reached) {
            GameObject* top = CanvasModule::HitTest(at);
            return fail(top ? "\"" + top->Name() + "\" is on top at " + Point(at) + " and takes no pointer"
                            : "nothing takes the pointer at " + Point(at));
        }
        return fail("\"" + reached->Name() + "\" takes the pointer at " + Point(at));
    }
    // held_ is keyed by name, so a second press would replace the first one's pointer id and leave
    // that pointer down with nothing to lift it.
    if (held_.count(e.name)) {
        return fail("it is already pressed");
    }
    int id = nextPointerId_++;
    canvas->PointerDown(id, 0, at);
    if (e.kind == Event::Kind::Press) {
        // Both positions start at the centre, so a release without a drag lifts where the press
        // was.
        held_[e.name] = Held{id, at, at};
    } else {
        canvas->PointerUp(id, 0, at);
    }
    canvas->PointerEvents();
    return true;
}

} // namespace kivrana
