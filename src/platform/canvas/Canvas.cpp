#include "platform/canvas/Canvas.h"

#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(Canvas) {
    KV_FIELD(sortOrder);
}

} // namespace kivrana
