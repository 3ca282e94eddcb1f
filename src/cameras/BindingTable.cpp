/*
 * Holds the catalogue of every machine's rebindable actions and the player's current keyboard key
 * and pad button for each. The catalogue is built once, and an action's position in it is the
 * index that the lookup, change, clash and label methods share. A table starts from the default
 * keys, may be overlaid from a JSON file, and is then written into the key fields of a machine's
 * components by reflection. Two-way parts need a selector key held together with a direction key,
 * so most questions about an action go through its chord rather than its own key.
 */
#include "cameras/BindingTable.h"

#include "platform/core/GameObject.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Transform.h"
#include "platform/store/DataDirSync.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <system_error>
#include <typeinfo>

namespace kivrana {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using K = KeyCode;

// Size limit of 1,048,576 bytes that Load passes to the file reader, far above what a table of
// this many actions needs.
constexpr std::size_t kMaxBindingsBytes = std::size_t(1) << 20;

// Builds one catalogue entry. The default pad button is None for each action, so pad buttons come
// only from the player's file or SetPad. The text arguments are views, and the callers pass
// literals or strings held in function statics, which stay alive as long as the catalogue does.
BindingAction Act(std::string_view machine, std::string_view id, std::string_view label, BindingKind kind,
                  std::string_view selector, KeyCode key, std::vector<BoundField> fields,
                  std::vector<std::string_view> buttons = {}) {
    return BindingAction{machine,           id, label, kind, selector, key, KeyCode::None, std::move(fields),
                         std::move(buttons)};
}

// A two-way part: its selector and the two direction keys held with it.
void Part(std::vector<BindingAction>& out, std::string_view machine, std::string_view id,
          std::string_view label, KeyCode selector, std::vector<BoundField> selectorFields,
          const BindingAction& a, const BindingAction& b) {
    // The selector goes in first under the part's id, and both directions then refer to it by that
    // id. Chord looks the selector up without testing the result, so a direction must not be added
    // to the catalogue without its selector.
    out.push_back(Act(machine, id, label, BindingKind::Select, {}, selector, std::move(selectorFields)));
    // Works on copies because Dir leaves the machine and the selector empty; they are filled in
    // here, once the part they belong to is known.
    for (BindingAction direction : {a, b}) {
        direction.machine = machine;
        direction.kind = BindingKind::Direction;
        direction.selector = id;
        out.push_back(std::move(direction));
    }
}

// Half of a two-way part, incomplete until Part gives it a machine and a selector. Pushing it
// straight into the catalogue would leave an entry that no machine owns.
BindingAction Dir(std::string_view id, std::string_view label, KeyCode key, std::vector<BoundField> fields,
                  std::vector<std::string_view> buttons = {}) {
    return Act({}, id, label, BindingKind::Direction, {}, key, std::move(fields), std::move(buttons));
}

// The panels' switch between the drive and the work controls, on every machine.
void ModeKey(std::vector<BindingAction>& out, std::string_view m) {
    out.push_back(Act(m, "controlsMode", "Drive / work controls", BindingKind::Single, {}, K::Tab,
                      {{"ControlModes", "modeKey"}}, {"ToggleMode"}));
}

// Door and window keys for the backhoe, forklift and demolition machine. The crane does not use
// them: its dump body and tailgate already take Alpha1 to Alpha3.
void CabinKeys(std::vector<BindingAction>& out, std::string_view m) {
    out.push_back(
        Act(m, "doorLeft", "Left door", BindingKind::Single, {}, K::Alpha1, {{"Cabin", "keyLeftDoor"}}));
    out.push_back(
        Act(m, "doorRight", "Right door", BindingKind::Single, {}, K::Alpha2, {{"Cabin", "keyRightDoor"}}));
    out.push_back(Act(m, "windowLeft", "Left window", BindingKind::Single, {}, K::Alpha3,
                      {{"Cabin", "keyLeftWindow"}}));
    out.push_back(Act(m, "windowRight", "Right window", BindingKind::Single, {}, K::Alpha4,
                      {{"Cabin", "keyRightWindow"}}));
}

void CraneKeys(std::vector<BindingAction>& out) {
    constexpr std::string_view m = "Crane";
    ModeKey(out, m);
    // Adds an action that works on one key alone and sets one KeyController field. Being Single,
    // it also counts as clashing with any chord on the crane that contains its key.
    auto one = [&](std::string_view id, std::string_view label, KeyCode key, std::string_view field,
                   std::vector<std::string_view> buttons = {}) {
        out.push_back(
            Act(m, id, label, BindingKind::Single, {}, key, {{"KeyController", field}}, std::move(buttons)));
    };
    auto kc = [](std::string_view field) { return std::vector<BoundField>{{"KeyController", field}}; };
    one("cameraHold", "Hold: the cameras stop turning", K::LeftAlt, "cameraOnMouse");
    one("camera", "Orbit / cabin camera", K::C, "cameraCraneA_B");
    one("horn", "Horn", K::H, "beepSound");
    one("handBrake", "Hand brake", K::Space, "handBrake");
    one("headlights", "Headlights on / off", K::L, "headlinghts", {"HeadlightsON", "HeadlightsOFF"});
    one("indicators", "Turn indicators on / off", K::T, "turning", {"TurnIndicatorIEOn"});
    one("truckLiftUp", "Truck lift: raise the body", K::PageUp, "uPTruckLift");
    one("truckLiftDown", "Truck lift: lower the body", K::PageDown, "downTruckLift");
    one("craneWork", "Crane work on / off", K::O, "onOffCrane", {"CraneWork"});
    one("slewLeft", "Slew left", K::Q, "rotationCraneRight", {"kabinsolac"});
    one("slewRight", "Slew right", K::E, "rotationCraneLeft", {"kabinsagac"});
    one("boomUp", "Boom up", K::R, "arrowDown", {"kolukaldir"});
    one("boomDown", "Boom down", K::F, "arrowUp", {"koluindir"});
    // Z and X serve both the telescope and the hook cable. The held selector tells them apart:
    // LeftShift+Z moves the telescope in, LeftControl+Z moves the hook down.
    Part(out, m, "telescope", "Telescope (hold)", K::LeftShift, kc("arrow_AB"),
         Dir("telescopeIn", "Telescope in", K::Z, kc("arrowForward_A"), {"kolkisaltac"}),
         Dir("telescopeOut", "Telescope out", K::X, kc("arrowBack_B"), {"koluzatac"}));
    Part(out, m, "hookCable", "Hook cable (hold)", K::LeftControl, kc("hook_AB"),
         Dir("hookDown", "Hook down", K::Z, kc("hookUp_A"), {"halatindirac"}),
         Dir("hookUp", "Hook up", K::X, kc("hookDown_B"), {"halatkaldirac"}));
    one("hookFree", "Release / stow the hook", K::K, "onOffHook", {"Hook"});
    one("cargo", "Attach / release the cargo", K::B, "cargoCapture");
    // One corner's text and keys, enough for two parts: the jack and the beam. The direction keys
    // are not stored because all four corners share them.
    struct Corner {
        std::string_view jack, jackLabel, jackDown, jackDownLabel, jackUp, jackUpLabel;
        std::string_view beam, beamLabel, beamOut, beamOutLabel, beamIn, beamInLabel;
        std::string_view name; // FL, FR, BL, BR in the field names
        KeyCode jackKey, beamKey;
    };
    // The jack selectors sit on the keypad like the corners of the truck: 7 and 9 in front, 1 and
    // 3 behind. The order of the rows matters, since the field names below are built in the same
    // order and found by row index.
    static const std::array<Corner, 4> corners = {{
        {"jackFL", "Jack FL (hold)", "jackFLDown", "Jack FL down", "jackFLUp", "Jack FL up", "beamFL",
         "Beam FL (hold)", "beamFLOut", "Beam FL out", "beamFLIn", "Beam FL in", "FL", K::Keypad7, K::Alpha7},
        {"jackFR", "Jack FR (hold)", "jackFRDown", "Jack FR down", "jackFRUp", "Jack FR up", "beamFR",
         "Beam FR (hold)", "beamFROut", "Beam FR out", "beamFRIn", "Beam FR in", "FR", K::Keypad9, K::Alpha8},
        {"jackBL", "Jack BL (hold)", "jackBLDown", "Jack BL down", "jackBLUp", "Jack BL up", "beamBL",
         "Beam BL (hold)", "beamBLOut", "Beam BL out", "beamBLIn", "Beam BL in", "BL", K::Keypad1, K::Alpha9},
        {"jackBR", "Jack BR (hold)", "jackBRDown", "Jack BR down", "jackBRUp", "Jack BR up", "beamBR",
         "Beam BR (hold)", "beamBROut", "Beam BR out", "beamBRIn", "Beam BR in", "BR", K::Keypad3, K::Alpha0},
    }};
    // The field names outlive the table: they are built once, here.
    static const std::vector<std::string> names = [] {
        // Each corner adds six names: supports with _AB, _A and _B, then supportsLift with the
        // same three endings. For FR, the second corner, they fill places 6 to 11, from
        // supportsFR_AB to supportsLiftFR_B. The bindings keep views into these strings, so the
        // vector must not change after this point.
        std::vector<std::string> n;
        for (const Corner& c : corners) {
            for (const char* stem : {"supports", "supportsLift"}) {
                for (const char* end : {"_AB", "_A", "_B"}) {
                    n.push_back(std::string(stem) + std::string(c.name) + end);
                }
            }
        }
        return n;
    }();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        // Start of this corner's six names: f[0] to f[2] are the jack's selector and directions,
        // f[3] to f[5] the beam's. Changing the number of stems or endings above means changing
        // the 6 here too.
        const std::string* f = &names[i * 6];
        Part(out, m, c.jack, c.jackLabel, c.jackKey, kc(f[0]),
             Dir(c.jackDown, c.jackDownLabel, K::KeypadPlus, kc(f[1])),
             Dir(c.jackUp, c.jackUpLabel, K::KeypadMinus, kc(f[2])));
        Part(out, m, c.beam, c.beamLabel, c.beamKey, kc(f[3]),
             Dir(c.beamOut, c.beamOutLabel, K::Equals, kc(f[4])),
             Dir(c.beamIn, c.beamInLabel, K::Minus, kc(f[5])));
    }
    one("trailer", "Couple / uncouple the trailer", K::J, "joinTrailer");
    one("covers", "Trailer covers open / close", K::P, "openTrailer");
    // The dump body and the tailgate belong to TruckController, so they spell out their fields
    // instead of using the KeyController helpers above.
    Part(out, m, "dumpBody", "Dump body (hold)", K::RightControl,
         {{"TruckController", "Arrow_Rotate_keyA_B"}},
         Dir("dumpBodyUp", "Dump body up", K::Alpha2, {{"TruckController", "Arrow_Rotate_keyB"}},
             {"damperacbuton"}),
         Dir("dumpBodyDown", "Dump body down", K::Alpha1, {{"TruckController", "Arrow_Rotate_keyA"}},
             {"damperkapatbuton"}));
    out.push_back(Act(m, "tailgate", "Tailgate open / shut", BindingKind::Single, {}, K::Alpha3,
                      {{"TruckController", "key"}}, {"kapakac", "kapakkapat"}));
}

// The rear arm's groups of RearArron: selector, forward and back key fields of one part.
struct Group {
    BoundField ab, forward, back;
};
// Returns the three RearArron key fields for one suffix. The suffix must be one of the eight
// listed, because the search result is used without a test for a miss.
Group Rear(std::string_view suffix) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* s : {"_L", "_R", "_Arrow", "_Arrow1", "_Arrow2", "_Arrow3", "_Arrow4", "_Arrow5"}) {
            // The order of these three prefixes is relied on below: the forward and back names are
            // taken as the two entries that follow the KeyAB one.
            for (const char* k : {"KeyAB", "KeyFOR", "KeyBAK"}) {
                n.push_back(std::string(k) + s);
            }
        }
        return n;
    }();
    // Compares whole names, so "_Arrow" finds KeyAB_Arrow at place 6 and not KeyAB_Arrow1. The
    // next two places then give KeyFOR_Arrow and KeyBAK_Arrow.
    auto it = std::find(names.begin(), names.end(), "KeyAB" + std::string(suffix));
    return {{"RearArron", *it}, {"RearArron", *(it + 1)}, {"RearArron", *(it + 2)}};
}

// Most parts share the direction keys R and F, or Q and E, so each part needs a selector of its
// own; two parts with the same selector and directions would be reported as a clash.
void BackhoeKeys(std::vector<BindingAction>& out) {
    constexpr std::string_view m = "Backhoe";
    ModeKey(out, m);
    // Which field raises a part differs by component: the loader arm goes up on its KeyBAK field,
    // while the clam closes and the front legs rise on their KeyFOR fields. Check the component
    // before copying a line for a new part.
    Part(out, m, "loaderArm", "Loader arm (hold)", K::Z, {{"FrontArrow", "KeyAB1"}},
         Dir("loaderArmUp", "Loader arm up", K::R, {{"FrontArrow", "KeyBAK1"}}, {"butononkovakaldir"}),
         Dir("loaderArmDown", "Loader arm down", K::F, {{"FrontArrow", "KeyFOR1"}}, {"butononkovaindir"}));
    Part(out, m, "loaderBucket", "Loader bucket (hold)", K::X, {{"FrontArrow", "KeyAB2"}},
         Dir("loaderBucketCurl", "Loader bucket curl", K::R, {{"FrontArrow", "KeyBAK2"}}, {"kaldirbuton"}),
         Dir("loaderBucketDump", "Loader bucket dump", K::F, {{"FrontArrow", "KeyFOR2"}}, {"indirbuton"}));
    Part(out, m, "clam", "Bucket clam (hold)", K::C, {{"FrontBucket", "KeyAB"}},
         Dir("clamClose", "Clam close", K::R, {{"FrontBucket", "KeyFOR"}}, {"Frontbucketfor"}),
         Dir("clamOpen", "Clam open", K::F, {{"FrontBucket", "KeyBAK"}}, {"Frontbucketrea"}));
    Part(out, m, "legFL", "Front leg left (hold)", K::V, {{"FrontLift", "KeyAB_L"}},
         Dir("legFLUp", "Front leg left up", K::R, {{"FrontLift", "KeyFOR_L"}}, {"FrontliftupL"}),
         Dir("legFLDown", "Front leg left down", K::F, {{"FrontLift", "KeyBAK_L"}}, {"FrontliftdowenL"}));
    Part(out, m, "legFR", "Front leg right (hold)", K::B, {{"FrontLift", "KeyAB_R"}},
         Dir("legFRUp", "Front leg right up", K::R, {{"FrontLift", "KeyFOR_R"}}, {"FrontliftupR"}),
         Dir("legFRDown", "Front leg right down", K::F, {{"FrontLift", "KeyBAK_R"}}, {"FrontliftdowenR"}));
    // One row per part of the rear arm. The a and b directions follow the order shown to the
    // player, which need not be the component's forward and back order; aIsForward records how the
    // two relate.
    struct RearPart {
        std::string_view id, label, a, aLabel, b, bLabel, suffix;
        KeyCode key, aKey, bKey;
        std::vector<std::string_view> aButtons, bButtons;
        bool aIsForward; // whether the first direction is the group's forward key
    };
    const std::vector<RearPart> parts = {
        {"legBL",
         "Rear leg left (hold)",
         "legBLUp",
         "Rear leg left up",
         "legBLDown",
         "Rear leg left down",
         "_L",
         K::N,
         K::R,
         K::F,
         {"RearliftupL"},
         {"RearliftdowenL"},
         true},
        {"legBR",
         "Rear leg right (hold)",
         "legBRUp",
         "Rear leg right up",
         "legBRDown",
         "Rear leg right down",
         "_R",
         K::M,
         K::R,
         K::F,
         {"RearliftupR"},
         {"RearliftdowenR"},
         true},
        {"slide",
         "Digging arm slide (hold)",
         "slideLeft",
         "Slide left",
         "slideRight",
         "Slide right",
         "_Arrow",
         K::G,
         K::Q,
         K::E,
         {"arkakepcesabirsol"},
         {"arkakepcesabitsag"},
         true},
        {"swing",
         "Digging arm swing (hold)",
         "swingLeft",
         "Swing left",
         "swingRight",
         "Swing right",
         "_Arrow1",
         K::H,
         K::Q,
         K::E,
         {"kepcebirac"},
         {"kepcekapats"},
         true},
        {"boom",
         "Boom (hold)",
         "boomUp",
         "Boom up",
         "boomDown",
         "Boom down",
         "_Arrow2",
         K::J,
         K::R,
         K::F,
         {"bombirgeriac", "bomkokkapat"},
         {"bombirileriac", "bomkokac"},
         false},
        {"stick",
         "Stick (hold)",
         "stickOut",
         "Stick out",
         "stickIn",
         "Stick in",
         "_Arrow3",
         K::K,
         K::R,
         K::F,
         {"bomikigeriac"},
         {"bomikiileriac"},
         false},
        {"bucket",
         "Rear bucket (hold)",
         "bucketOpen",
         "Rear bucket open",
         "bucketCurl",
         "Rear bucket curl",
         "_Arrow4",
         K::L,
         K::R,
         K::F,
         {"arkabomkapat"},
         {"arkabomacs"},
         false},
        {"dipper",
         "Telescopic dipper (hold)",
         "dipperOut",
         "Dipper out",
         "dipperIn",
         "Dipper in",
         "_Arrow5",
         K::I,
         K::R,
         K::F,
         {"Arrow5up"},
         {"Arrow5dowen"},
         true},
    };
    // Turns each row into a selector and two directions. For the boom, aIsForward is false, so
    // "Boom up" on R sets KeyBAK_Arrow2 and "Boom down" on F sets KeyFOR_Arrow2. For the dipper it
    // is true, and R sets KeyFOR_Arrow5 instead.
    for (const RearPart& p : parts) {
        Group g = Rear(p.suffix);
        Part(out, m, p.id, p.label, p.key, {g.ab},
             Dir(p.a, p.aLabel, p.aKey, {p.aIsForward ? g.forward : g.back}, p.aButtons),
             Dir(p.b, p.bLabel, p.bKey, {p.aIsForward ? g.back : g.forward}, p.bButtons));
    }
    CabinKeys(out, m);
}

void ForkliftKeys(std::vector<BindingAction>& out) {
    constexpr std::string_view m = "Forklift";
    ModeKey(out, m);
    // The forks are moved by the left and right groups together. Each fork action therefore lists
    // two fields, and ApplyTo writes the same key into both, so a rebinding cannot set the sides
    // apart.
    Group l = Rear("_L"), r = Rear("_R"), tilt = Rear("_Arrow2");
    Part(out, m, "forks", "Forks (hold)", K::T, {l.ab, r.ab},
         Dir("forksUp", "Forks up", K::R, {l.forward, r.forward}, {"arkakaldirbuton"}),
         Dir("forksDown", "Forks down", K::F, {l.back, r.back}, {"arkaindirbuton"}));
    Part(out, m, "tilt", "Mast tilt (hold)", K::G, {tilt.ab},
         Dir("tiltBack", "Tilt back", K::R, {tilt.back}, {"bombirgeriac"}),
         Dir("tiltForward", "Tilt forward", K::F, {tilt.forward}, {"bombirileriac"}));
    CabinKeys(out, m);
}

void DemolitionKeys(std::vector<BindingAction>& out) {
    constexpr std::string_view m = "Demolition";
    ModeKey(out, m);
    // These are the same RearArron groups the backhoe uses, but with other meanings: _Arrow1 slews
    // the machine here, and left is its back field, whereas the backhoe's swing has left on the
    // forward field.
    Group slew = Rear("_Arrow1"), boom = Rear("_Arrow2"), stick = Rear("_Arrow3"), tilt = Rear("_Arrow4");
    Group l = Rear("_L"), r = Rear("_R");
    Part(out, m, "slew", "Slew (hold)", K::H, {slew.ab},
         Dir("slewLeft", "Slew left", K::Q, {slew.back}, {"kepcekapats"}),
         Dir("slewRight", "Slew right", K::E, {slew.forward}, {"kepcebirac"}));
    Part(out, m, "boom", "Boom (hold)", K::J, {boom.ab},
         Dir("boomUp", "Boom up", K::R, {boom.back}, {"bombirgeriac"}),
         Dir("boomDown", "Boom down", K::F, {boom.forward}, {"bombirileriac"}));
    Part(out, m, "stick", "Stick (hold)", K::K, {stick.ab},
         Dir("stickUp", "Stick up", K::R, {stick.back}, {"bomikigeriac"}),
         Dir("stickDown", "Stick down", K::F, {stick.forward}, {"bomikiileriac"}));
    Part(out, m, "shearTilt", "Shear tilt (hold)", K::L, {tilt.ab},
         Dir("shearUp", "Shear up", K::R, {tilt.back}, {"arkabomkapat"}),
         Dir("shearDown", "Shear down", K::F, {tilt.forward}, {"arkabomacs"}));
    // Both jaws share one set of keys, as the forks do on the forklift, by listing the left and
    // the right group's fields in each action.
    Part(out, m, "jaws", "Shear jaws (hold)", K::T, {l.ab, r.ab},
         Dir("jawsClose", "Jaws close", K::F, {l.forward, r.forward}, {"arkakaldirbuton"}),
         Dir("jawsOpen", "Jaws open", K::R, {l.back, r.back}, {"arkaindirbuton"}));
    Part(out, m, "turn", "Shear turn (hold)", K::O, {{"Ticks", "KeyAB"}},
         Dir("turnLeft", "Turn left", K::Q, {{"Ticks", "KeyBAK"}}, {"Ticksdowen"}),
         Dir("turnRight", "Turn right", K::E, {{"Ticks", "KeyFOR"}}, {"Ticksup"}));
    CabinKeys(out, m);
}

// Keys a machine reads outside the table: the driving axes, and the brake of the wheeled machines.
struct FixedKey {
    KeyCode key;
    std::string_view what;
};
// Any machine other than "Crane" gets the wheeled list, including an unknown name. LeftShift is
// left out of the crane's list, where it is the default telescope selector; adding it there would
// make that default show up as a clash.
const std::vector<FixedKey>& FixedKeys(std::string_view machine) {
    static const std::vector<FixedKey> crane = {
        {K::W, "Drive"},       {K::S, "Drive"},         {K::A, "Steer"},         {K::D, "Steer"},
        {K::UpArrow, "Drive"}, {K::DownArrow, "Drive"}, {K::LeftArrow, "Steer"}, {K::RightArrow, "Steer"},
    };
    // Starts from a copy of the crane's list, so it has to be declared after it; a driving key
    // added there reaches the wheeled machines too.
    static const std::vector<FixedKey> wheeled = [] {
        std::vector<FixedKey> keys = crane;
        keys.push_back({K::LeftShift, "Brake"});
        keys.push_back({K::RightShift, "Hold: the camera stops turning"});
        return keys;
    }();
    return machine == "Crane" ? crane : wheeled;
}

// Says no to None as well as to pad and mouse buttons, so callers that let an action be unbound
// have to accept None themselves. The upper bound keeps out values at or past KeyCode::Count.
bool IsKeyboardKey(KeyCode key) {
    return key != KeyCode::None && !IsPadButton(key) && key != K::Mouse0 && key != K::Mouse1 &&
           key != K::Mouse2 && int(key) < int(KeyCode::Count);
}

// Keeps the file name and the latest error while Load walks the document, so that each message
// names the file and the place in it.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    // Returns false whatever the error, which lets callers write a check and its message as one
    // expression: test || Fail(...). An empty path stands for the whole document and is shown as
    // "/".
    bool Fail(const std::string& path, const std::string& what) {
        error_ = file_ + ": " + (path.empty() ? "/" : path) + ": " + what;
        return false;
    }
    const std::string& Error() const { return error_; }

    // Reads the "key" or "pad" member of one action into out. A missing member is not an error and
    // leaves out as it was, so a file may set just one of the two. On failure out is also
    // unchanged, since it is written only after all checks have passed.
    bool Key(const Json& action, const std::string& path, const char* member, bool pad, KeyCode* out) {
        auto it = action.find(member);
        if (it == action.end()) {
            return true;
        }
        // Gives a place such as /Crane/horn/key for the message.
        std::string at = path + "/" + member;
        if (!it->is_string()) {
            return Fail(at, "expected a key name");
        }
        std::optional<KeyCode> key = KeyFromName(it->get<std::string>());
        if (!key) {
            return Fail(at, "unknown key name \"" + JsonText::Token(it->get<std::string>()) + "\"");
        }
        // None fits both members and is how a file unbinds an action. Otherwise a pad button is
        // refused under "key" and a keyboard key under "pad", the same rules that SetKey and
        // SetPad apply.
        bool fits = *key == KeyCode::None || (pad ? IsPadButton(*key) : IsKeyboardKey(*key));
        if (!fits) {
            return Fail(at, std::string(KeyName(*key)) +
                                (pad ? " is not a game-pad button" : " is not a keyboard key"));
        }
        *out = *key;
        return true;
    }

private:
    std::string file_;
    std::string error_;
};

std::string FileOf(const fs::path& dataDir) {
    return (dataDir / BindingTable::kFileName).string();
}

// Picks a name for a rejected file that does not hide an earlier one: the time in seconds is
// added, and if that name is taken, -2, -3 and so on. If the existence test itself fails it
// reports false, which ends the loop with the name at hand.
fs::path AsideName(const fs::path& file) {
    std::string base = file.string() + ".unreadable-" + std::to_string(std::time(nullptr));
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

} // namespace

// The ids here must match the machine names used by the catalogue above, as Load checks a file's
// top-level names against this list before it looks up any action.
const std::vector<BindingMachine>& BindingTable::Machines() {
    static const std::vector<BindingMachine> machines = {{"Crane", "Crane truck"},
                                                         {"Backhoe", "Backhoe loader"},
                                                         {"Forklift", "Forklift"},
                                                         {"Demolition", "Demolition shear"}};
    return machines;
}

// Built on first use and constant afterwards, so an index stays valid for the whole run. The saved
// file goes by machine and id instead, which allows the order to change between builds without
// breaking players' files.
const std::vector<BindingAction>& BindingTable::Actions() {
    static const std::vector<BindingAction> actions = [] {
        std::vector<BindingAction> all;
        CraneKeys(all);
        BackhoeKeys(all);
        ForkliftKeys(all);
        DemolitionKeys(all);
        return all;
    }();
    return actions;
}

// An id is looked up within its machine, because ids repeat between machines: both the backhoe and
// the demolition machine have a "boom". Returns nothing when the pair is unknown.
std::optional<size_t> BindingTable::Find(std::string_view machine, std::string_view id) {
    const auto& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].machine == machine && actions[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

// One entry per action, in catalogue order, the keyboard key first and the pad button second. The
// other methods index both lists with the same number, so their lengths and order must stay equal.
BindingTable::BindingTable() {
    for (const BindingAction& a : Actions()) {
        entries_.emplace_back(a.key, a.pad);
    }
}

// Refuses pad and mouse buttons and leaves the entry unchanged; None is accepted and unbinds the
// action. A clash is not refused here: callers ask ClashOf for that. The index must come from the
// catalogue, as it is not range-checked.
bool BindingTable::SetKey(size_t action, KeyCode key) {
    if (key != KeyCode::None && !IsKeyboardKey(key)) {
        return false;
    }
    entries_[action].first = key;
    return true;
}

bool BindingTable::SetPad(size_t action, KeyCode pad) {
    if (pad != KeyCode::None && !IsPadButton(pad)) {
        return false;
    }
    entries_[action].second = pad;
    return true;
}

// The keys to hold for an action. A direction gives its selector's current key and then its own,
// so telescopeIn is LeftShift and Z by default, and rebinding the telescope selector changes both
// of its directions at once. Unbound keys stay in the result as None.
std::vector<KeyCode> BindingTable::Chord(size_t action) const {
    const BindingAction& a = Actions()[action];
    if (a.kind != BindingKind::Direction) {
        return {Key(action)};
    }
    return {Key(*Find(a.machine, a.selector)), Key(action)};
}

// One missing key makes the whole chord unusable, so the text is then a single dash, whatever was
// gathered before. Otherwise the labels are joined, as in LShift+Z.
std::string BindingTable::ChordText(size_t action) const {
    std::string text;
    for (KeyCode key : Chord(action)) {
        if (key == KeyCode::None) {
            return "—";
        }
        text += (text.empty() ? "" : "+") + KeyLabel(key);
    }
    return text;
}

// Returns the label of the first thing found to conflict with the action, or an empty string.
// Fixed keys are tested before other actions. An action whose chord has a missing key cannot fire,
// so it clashes with nothing.
std::string BindingTable::ClashOf(size_t action) const {
    const auto& actions = Actions();
    const BindingAction& a = actions[action];
    std::vector<KeyCode> mine = Chord(action);
    auto bound = [](const std::vector<KeyCode>& chord) {
        return std::none_of(chord.begin(), chord.end(), [](KeyCode k) { return k == KeyCode::None; });
    };
    if (!bound(mine)) {
        return {};
    }
    for (const FixedKey& fixed : FixedKeys(a.machine)) {
        // Only the action's own key is compared, not its selector's. A selector that takes a
        // driving key is reported on its own entry rather than again on both directions.
        if (Key(action) == fixed.key) {
            return std::string(fixed.what);
        }
    }
    auto contains = [](const std::vector<KeyCode>& chord, KeyCode key) {
        return std::find(chord.begin(), chord.end(), key) != chord.end();
    };
    // Takes copies so it can sort them: the same two keys held in either order are one chord, and
    // R+F equals F+R.
    auto same = [](std::vector<KeyCode> x, std::vector<KeyCode> y) {
        std::sort(x.begin(), x.end());
        std::sort(y.begin(), y.end());
        return x == y;
    };
    // Sharing a direction key is allowed when the selectors differ: Z+R and X+R on the backhoe do
    // not clash. If the crane's telescopeIn were set to Q, though, its chord LeftShift+Q would
    // contain the Single key of slewLeft, and each would report the other. A selector does not
    // clash with its own directions, as it is of kind Select, not Single.
    for (size_t j = 0; j < actions.size(); ++j) {
        const BindingAction& b = actions[j];
        if (j == action || b.machine != a.machine) {
            continue;
        }
        std::vector<KeyCode> theirs = Chord(j);
        if (!bound(theirs)) {
            continue;
        }
        // A one-key action also fires while another action's chord is held.
        bool clash = same(mine, theirs) || (a.kind == BindingKind::Single && contains(theirs, Key(action))) ||
                     (b.kind == BindingKind::Single && contains(mine, Key(j)));
        if (clash) {
            return std::string(b.label);
        }
    }
    return {};
}

// Compares the buttons alone, without chords, since one pad button stands for an action's whole
// chord. The same button on two different machines is no clash.
std::string BindingTable::PadClashOf(size_t action) const {
    const auto& actions = Actions();
    if (Pad(action) == KeyCode::None) {
        return {};
    }
    for (size_t j = 0; j < actions.size(); ++j) {
        if (j != action && actions[j].machine == actions[action].machine && Pad(j) == Pad(action)) {
            return std::string(actions[j].label);
        }
    }
    return {};
}

// Writes the current keyboard keys into the components of one machine, over the given roots and
// everything below them. Pad buttons are not written here; PadAliases supplies them. An unbound
// action writes None, which replaces whatever key the field held.
void BindingTable::ApplyTo(std::string_view machine, const std::vector<GameObject*>& roots) const {
    const auto& actions = Actions();
    // Objects still to visit, kept in a list of its own instead of recursion, so the depth of the
    // hierarchy does not use up the call stack. Null roots are skipped when they are taken out.
    std::vector<GameObject*> open(roots.begin(), roots.end());
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        if (!object) {
            continue;
        }
        for (const auto& component : object->Components()) {
            const TypeInfo& type = component->Type();
            for (size_t i = 0; i < actions.size(); ++i) {
                if (actions[i].machine != machine) {
                    continue;
                }
                for (const BoundField& f : actions[i].fields) {
                    // A binding applies where the component's type name matches and the type has
                    // that field. Otherwise the pointer is null and the binding is passed over
                    // without a message, so a misspelt name in the catalogue shows only as a key
                    // that cannot be changed.
                    const FieldInfo* field = f.component == type.name ? type.FindField(f.field) : nullptr;
                    // The cast below is valid only for a KeyCode, so the field's declared type is
                    // checked first; a field of another type is left alone.
                    if (field && field->type->kind == FieldKind::Enum &&
                        field->type->enumType == typeid(KeyCode)) {
                        *static_cast<KeyCode*>(field->access(component.get())) = Key(i);
                    }
                }
            }
        }
        Transform* t = object->GetTransform();
        for (size_t c = 0; c < t->ChildCount(); ++c) {
            open.push_back(t->Child(c)->GetGameObject());
        }
    }
}

// Lists pairs of a pad button and a key it stands for, one pair for each key in the chord. A
// button given to telescopeIn yields two pairs by default, with LeftShift and with Z, so that one
// button can do the work of both held keys.
std::vector<std::pair<KeyCode, KeyCode>> BindingTable::PadAliases(std::string_view machine) const {
    std::vector<std::pair<KeyCode, KeyCode>> aliases;
    const auto& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].machine != machine || Pad(i) == KeyCode::None) {
            continue;
        }
        for (KeyCode key : Chord(i)) {
            aliases.emplace_back(Pad(i), key);
        }
    }
    return aliases;
}

// Overlays the saved bindings on this table. No file at all counts as success and changes nothing.
// On failure it returns false, fills in problem, which must not be null, and leaves the table as
// it was.
bool BindingTable::Load(const fs::path& dataDir, std::string* problem) {
    fs::path file = dataDir / kFileName;
    std::error_code ec;
    // Looks at the directory entry itself without following a link, so a link whose target is gone
    // goes on to the reader and is not taken for a missing file.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        return true;
    }
    Reader reader(file.string());
    std::string text, error;
    if (!ReadRegularFile(file, kMaxBindingsBytes, &text, &error)) {
        *problem = file.string() + ": " + error;
        return false;
    }
    Json doc;
    if (!JsonText::Parse(text, &doc, &error)) {
        *problem = file.string() + ": " + error;
        return false;
    }
    if (!doc.is_object()) {
        reader.Fail("", "expected an object of machines");
        *problem = reader.Error();
        return false;
    }
    // Changes go into a copy that replaces this table only after the whole file has been accepted,
    // so an error in the last action does not leave the earlier ones applied. Actions the file
    // does not mention keep their present keys.
    BindingTable read = *this;
    for (const auto& entry : doc.items()) {
        // Named, not bound: clang 14 cannot capture a structured binding in the lambda below.
        const std::string& machine = entry.key();
        const auto& actions = entry.value();
        std::string path = "/" + JsonText::Token(machine);
        bool known =
            std::any_of(Machines().begin(), Machines().end(), [&](const auto& m) { return m.id == machine; });
        if (!known) {
            reader.Fail(path, "unknown machine");
            *problem = reader.Error();
            return false;
        }
        if (!actions.is_object()) {
            reader.Fail(path, "expected an object of actions");
            *problem = reader.Error();
            return false;
        }
        for (const auto& [id, action] : actions.items()) {
            std::string at = path + "/" + JsonText::Token(id);
            std::optional<size_t> index = Find(machine, id);
            // From here on ok carries the result through each step. Once it is false the later
            // checks are skipped, which keeps the first message and makes sure index is read only
            // when the action was found.
            bool ok = index ? true : reader.Fail(at, "unknown action");
            ok = ok && (action.is_object() || reader.Fail(at, "expected an object with key and pad"));
            // Looks for stray members, so that a misspelt "key" is reported and not silently
            // ignored. When a check above has failed the loop starts at its end and does nothing.
            for (auto it = ok ? action.begin() : action.end(); it != action.end(); ++it) {
                if (it.key() != "key" && it.key() != "pad") {
                    ok = reader.Fail(at + "/" + JsonText::Token(it.key()), "unknown member");
                    break;
                }
            }
            ok = ok && reader.Key(action, at, "key", false, &read.entries_[*index].first) &&
                 reader.Key(action, at, "pad", true, &read.entries_[*index].second);
            if (!ok) {
                *problem = reader.Error();
                return false;
            }
        }
    }
    *this = std::move(read);
    return true;
}

// Writes every action of every machine, including those still on their defaults. A later change of
// a default key therefore does not reach a player who already has a saved file.
bool BindingTable::Save(const fs::path& dataDir, std::string* problem) const {
    Json doc = Json::object();
    const auto& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        doc[std::string(actions[i].machine)][std::string(actions[i].id)] = {
            {"key", std::string(KeyName(Key(i)))}, {"pad", std::string(KeyName(Pad(i)))}};
    }
    fs::path file = dataDir / kFileName;
    // The new text goes to a neighbouring file first. Being in the same directory, it can be
    // renamed over the old table in one step, which leaves the old one whole until then.
    fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << "\n";
        // Closed before the test because buffered text may reach the disk only now; a full disk
        // could otherwise go unnoticed and a short file be renamed into place.
        out.close();
        if (!out) {
            *problem = "cannot write " + part.string();
            return false;
        }
    }
    // A rename never leaves half a table behind, whatever stops the game.
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) {
        *problem = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    // Runs after the rename, so that it sees the finished table; the failure paths above return
    // before it.
    PersistDataDir();
    return true;
}

// Gives a usable table in every case: the defaults when there is no data directory or no file, the
// saved keys when they load, and the defaults with a warning when they do not.
BindingTable BindingTable::LoadOrDefaults(const fs::path& dataDir) {
    BindingTable table;
    if (dataDir.empty()) {
        return table;
    }
    std::string problem;
    if (table.Load(dataDir, &problem)) {
        return table;
    }
    fs::path file = FileOf(dataDir);
    // The rejected file is kept under another name, because the next Save would replace it and the
    // player's bindings would be lost. If the move fails, the warning says so and the defaults are
    // still used.
    fs::path aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    Log::Warning(
        problem +
        (ec ? "; it could not be moved aside (" + ec.message() + ")" : "; moved it to " + aside.string()) +
        " and uses the default keys");
    return BindingTable();
}

// Short text for showing a key to the player. Exact names are tried before prefixes, since
// KeypadPlus would otherwise come out as NumPlus and not Num+.
std::string KeyLabel(KeyCode key) {
    std::string name(KeyName(key));
    static const std::array<std::pair<std::string_view, std::string_view>, 17> shorter = {{
        {"LeftShift", "LShift"},
        {"RightShift", "RShift"},
        {"LeftControl", "LCtrl"},
        {"RightControl", "RCtrl"},
        {"LeftAlt", "LAlt"},
        {"RightAlt", "RAlt"},
        {"PageUp", "PgUp"},
        {"PageDown", "PgDn"},
        {"KeypadPlus", "Num+"},
        {"KeypadMinus", "Num−"},
        {"Equals", "="},
        {"Minus", "-"},
        {"Space", "Space"},
        {"PadLeftShoulder", "Pad LB"},
        {"PadRightShoulder", "Pad RB"},
        {"PadLeftStick", "Pad LS"},
        {"PadRightStick", "Pad RS"},
    }};
    for (const auto& [from, to] : shorter) {
        if (name == from) {
            return std::string(to);
        }
    }
    for (std::string_view prefix : {"Alpha", "Keypad", "Pad"}) {
        // The name must be longer than the prefix, so the remainder is not empty. Alpha7 becomes 7
        // and Keypad7 becomes Num7, which keeps the two sevens apart on screen.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            std::string rest = name.substr(prefix.size());
            return prefix == "Alpha" ? rest : prefix == "Keypad" ? "Num" + rest : "Pad " + rest;
        }
    }
    // Names that match no rule, such as Q, are shown as they are; an unbound key gets the same
    // dash that ChordText uses.
    return key == KeyCode::None ? "—" : name;
}

} // namespace kivrana
