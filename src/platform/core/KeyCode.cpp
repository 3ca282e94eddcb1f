/*
 * Translates between key codes and their text names through one table indexed by the enum's value.
 * KeyName indexes it directly, KeyFromName searches it, and a registration that runs during static
 * initialisation hands the same names to the TypeRegistry. Adding or moving a key therefore means
 * changing the enum and this table together.
 */
#include "platform/core/KeyCode.h"

#include "platform/core/Reflection.h"

#include <array>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kivrana {
namespace {

// The order must match KeyCode exactly, since the position is the value. A surplus name fails to
// compile, but a missing one only leaves an empty entry at the end.
constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadPeriod",
    "KeypadDivide",
    "KeypadMultiply",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadEnter",
    "UpArrow",
    "DownArrow",
    "RightArrow",
    "LeftArrow",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "RightShift",
    "LeftShift",
    "RightControl",
    "LeftControl",
    "RightAlt",
    "LeftAlt",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Minus",
    "Equals",
    "BackQuote",
    "Mouse0",
    "Mouse1",
    "Mouse2",
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadStart",
    "PadLeftStick",
    "PadRightStick",
    "PadLeftShoulder",
    "PadRightShoulder",
};

} // namespace

std::string_view KeyName(KeyCode key) {
    // A value past the table reads as "None" instead of indexing out of bounds.
    size_t i = size_t(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // The match is exact, including case: "leftshift" finds nothing. "None" is a name like the
    // others and gives KeyCode(0), not nullopt.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return KeyCode(i);
        }
    }
    return std::nullopt;
}

bool IsPadButton(KeyCode key) {
    // Relies on the pad buttons being contiguous in the enum, with PadA first and PadRightShoulder
    // last.
    return key >= KeyCode::PadA && key <= KeyCode::PadRightShoulder;
}

namespace {

// Gives key fields of scene files their names ("LeftShift").
bool RegisterKeyCodeNames() {
    TypeRegistry& registry = TypeRegistry::Get();
    std::vector<std::pair<std::string, int>> names;
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The index doubles as the enum value, so "Backspace" is registered as 1.
        names.emplace_back(std::string(kNames[i]), int(i));
    }
    registry.RegisterEnum(typeid(KeyCode), std::move(names));
    return true;
}

// Every key field of every component reads its names from here, once at start-up.
[[maybe_unused]] const bool kKeyNamesRegistered = RegisterKeyCodeNames();
} // namespace

} // namespace kivrana
