#pragma once

#include <cstdint>

namespace kivrana {

// The local Euler component a part turns about; any other stored value selects none.
enum class RotAxis : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

// Registers the names the scenes give the axes.
void RegisterRotAxis();

} // namespace kivrana
