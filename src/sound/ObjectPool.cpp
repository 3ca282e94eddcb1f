/*
 * Prefills a list with hidden copies, hands them out from the end and makes a new one when the
 * list runs out. Each copy carries a PooledObject that points back here, which is how the sound
 * components find the pool to return it to.
 */
#include "sound/ObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "sound/PooledObject.h"

namespace kivrana {

void ObjectPool::Start() {
    for (int32_t i = 0; i < initialSize; ++i) {
        if (GameObject* o = CreateInstance()) {
            o->SetActive(false);
            instances.emplace_back(o);
        }
    }
}

GameObject* ObjectPool::CreateInstance() {
    GameObject* copy = Engine::Current().Instantiate(prefab.Get(), GetTransform());
    if (copy) {
        copy->AddComponent<PooledObject>()->pool = this;
    }
    return copy;
}

GameObject* ObjectPool::GetObject() {
    while (!instances.empty()) {
        GameObject* o = instances.back().Get();
        instances.pop_back();
        // A waiting copy destroyed in the meantime leaves an empty reference, which is dropped
        // before the next is tried.
        if (o) {
            o->SetActive(true);
            return o;
        }
    }
    // Can be null when no copy could be made, so callers must check the result.
    GameObject* o = CreateInstance();
    if (o) {
        o->SetActive(true);
    }
    return o;
}

void ObjectPool::ReturnObject(GameObject* object) {
    if (!object) {
        return;
    }
    object->SetActive(false);
    instances.emplace_back(object);
}

KIVRANA_COMPONENT(ObjectPool) {
    KV_FIELD(prefab);
    KV_FIELD(initialSize).Min(0).Max(ObjectPool::kMaxInitialSize);
}

} // namespace kivrana
