#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class ObjectPool;

// Marks an object made by a pool; the pool adds it.
class PooledObject : public Component {
public:
    Ref<ObjectPool> pool;
};

} // namespace kivrana
