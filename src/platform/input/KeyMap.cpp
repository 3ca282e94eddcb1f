/*
 * Maps SDL key codes to the engine's, by arithmetic for runs of consecutive keys and by a table
 * for the rest.
 */
#include "platform/input/KeyMap.h"

#include <unordered_map>

namespace kivrana {

KeyCode KeyFromSdl(SDL_Keycode key) {
    // Each range check needs both enums to number its keys in the same unbroken order: SDLK_c is 2
    // past SDLK_a, so it becomes the code 2 past KeyCode::A. Reordering KeyCode within a run would
    // silently remap keys.
    if (key >= SDLK_a && key <= SDLK_z) {
        return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    }
    // SDL numbers keypad 0 after keypad 9, so it falls outside this run and sits in the table.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return KeyCode(int(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    // Built once, on the first call that gets past the ranges, and only read afterwards.
    static const std::unordered_map<SDL_Keycode, KeyCode> kOthers = {
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
        {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_COMMA, KeyCode::Comma},
        {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash},
        {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_QUOTE, KeyCode::Quote},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_EQUALS, KeyCode::Equals},
        {SDLK_BACKQUOTE, KeyCode::BackQuote},
    };
    // find leaves the table unchanged for unknown keys, where operator[] would insert an entry and
    // does not compile on a const map.
    auto it = kOthers.find(key);
    return it == kOthers.end() ? KeyCode::None : it->second;
}

} // namespace kivrana
