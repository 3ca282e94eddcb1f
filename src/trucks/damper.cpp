/*
 * Registers the marker component with no fields or operations.
 */
#include "trucks/damper.h"

#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(damper) {}

} // namespace kivrana
