/*
 * Registers the reference from a pooled object back to its pool.
 */
#include "sound/PooledObject.h"

#include "platform/core/Register.h"
#include "sound/ObjectPool.h"

namespace kivrana {

KIVRANA_COMPONENT(PooledObject) {
    KV_FIELD(pool);
}

} // namespace kivrana
