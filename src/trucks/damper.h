#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// Marks an object; it has no fields and no steps.
class damper : public Component {};

} // namespace kivrana
