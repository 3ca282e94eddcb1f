#pragma once

#include "machines/KeyedTurn.h"

namespace kivrana {

// The front bucket, turned by its keys or its hold buttons.
class FrontBucket : public KeyedTurn {};

} // namespace kivrana
