#pragma once

#include "platform/core/Math.h"

#include <string>

namespace kivrana {

// Where an outside driver (xdotool, a browser test) points to reach each shown element that takes
// taps, back to front: one `NAME x=X y=Y w=W h=H` line each, its rectangle in whole window pixels
// from the top left of a window of this size.
std::string WindowBoxLines(Vector2 windowSize);

} // namespace kivrana
