/*
 * Registers the PooledObject component and its pool field by name.
 */
#include "ui/PooledObject.h"

#include "platform/core/Register.h"
#include "ui/ObjectPool.h"

namespace kivrana {

KIVRANA_COMPONENT(PooledObject) {
    KV_FIELD(pool);
}

} // namespace kivrana
