#pragma once

#include "platform/core/KeyCode.h"

#include <SDL.h>

namespace kivrana {

// The key code of an SDL key (by its label, as the scenes name keys); None for keys the game has no
// name for.
KeyCode KeyFromSdl(SDL_Keycode key);

} // namespace kivrana
