/*
 * Adds up frame time while its object is shown and returns the object to its pool once the limit
 * is reached. Being enabled again restarts the count.
 */
#include "sound/AutoKillPooled.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "sound/ObjectPool.h"
#include "sound/PooledObject.h"

namespace kivrana {

void AutoKillPooled::Start() {
    pooledObject = GetGameObject()->GetComponent<PooledObject>();
}

void AutoKillPooled::FrameStep() {
    accTime += Time::DeltaTime();
    PooledObject* pooled = pooledObject.Get();
    // An object without a pool simply stays shown.
    if (accTime >= time && pooled && pooled->pool) {
        pooled->pool->ReturnObject(GetGameObject());
    }
}

KIVRANA_COMPONENT(AutoKillPooled) {
    KV_FIELD(time).Min(0);
    KV_FIELD(pooledObject);
    KV_FIELD(accTime);
}

} // namespace kivrana
