#pragma once

#include "machines/KeyedTurn.h"

namespace kivrana {

// One further turned part of the digging arm, by keys only, with its cylinder pair A.
class Ticks : public KeyedTurn {};

} // namespace kivrana
