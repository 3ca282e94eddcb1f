#include "platform/physics/PhysicsModule.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>

namespace kivrana {
namespace {

// Unity-like delivery: the collider's object and, when the collider sits below its body, the body's object.
void Deliver(Collider* self, Collider* other, bool enter) {
    std::vector<GameObject*> objects{self->GetGameObject()};
    if (Rigidbody* rb = self->AttachedRigidbody(); rb && rb->GetGameObject() != self->GetGameObject()) {
        objects.push_back(rb->GetGameObject());
    }
    std::vector<Ref<Component>> targets;
    for (GameObject* o : objects) {
        for (const auto& c : o->Components()) {
            targets.emplace_back(c.get());
        }
    }
    Ref<Collider> otherRef(other);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        Collider* o = otherRef.Get();
        if (!c || !o || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (enter) {
            c->OnTriggerEnter(*o);
        } else {
            c->OnTriggerExit(*o);
        }
    }
}

// Re-enters an object's physics components into the world of the scene it now belongs to.
template <class T> void Rehome(const std::vector<T*>& items, const Scene* leaving) {
    for (T* item : items) {
        if (item->GetGameObject()->GetScene() != leaving && item->IsActiveAndEnabled()) {
            item->OnDisabled();
            item->OnEnabled();
        }
    }
}

} // namespace

PhysicsModule::PhysicsModule() = default;
PhysicsModule::~PhysicsModule() = default;

PhysicsModule* PhysicsModule::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<PhysicsModule>() : nullptr;
}

PhysicsWorld* PhysicsModule::WorldFor(const GameObject* object) {
    Scene* scene = object ? object->GetScene() : nullptr;
    if (!scene || !scene->Runs()) {
        return nullptr;
    }
    for (Entry& e : worlds_) {
        if (e.scene == scene) {
            return e.world.get();
        }
    }
    worlds_.push_back(Entry{scene, std::make_unique<PhysicsWorld>()});
    return worlds_.back().world.get();
}

void PhysicsModule::SceneLoaded(Scene& scene) {
    (void)scene;
    std::erase_if(retired_, [](const auto& w) { return w->Empty(); });
}

void PhysicsModule::SceneUnloading(Scene& scene) {
    auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](const Entry& e) { return e.scene == &scene; });
    if (it == worlds_.end()) {
        return;
    }
    PhysicsWorld* world = it->world.get();
    // Objects kept across the load have moved to the persistent scene already.
    Rehome(world->Joints(), &scene);
    Rehome(world->Wheels(), &scene);
    Rehome(world->Forces(), &scene);
    Rehome(world->Bodies(), &scene);
    Rehome(world->LooseColliders(), &scene);
    // The scene's own objects leave the world as they are destroyed, after this call.
    retired_.push_back(std::move(it->world));
    worlds_.erase(it);
}

void PhysicsModule::PhysicsStep(float stepTime) {
    std::erase_if(retired_, [](const auto& w) { return w->Empty(); });
    std::vector<TriggerEvent> events;
    for (Entry& e : worlds_) {
        e.world->Step(stepTime, &events);
    }
    for (const TriggerEvent& ev : events) {
        Collider* trigger = ev.trigger.Get();
        Collider* other = ev.other.Get();
        if (!trigger || !other) {
            continue;
        }
        Deliver(trigger, other, ev.enter);
        if ((other = ev.other.Get()) && (trigger = ev.trigger.Get())) {
            Deliver(other, trigger, ev.enter);
        }
    }
}

bool PhysicsModule::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            RaycastHit* hit) {
    bool any = false;
    RaycastHit best;
    for (Entry& e : worlds_) {
        e.world->Flush();
        RaycastHit h;
        if (e.world->Raycast(origin, direction, maxDistance, &h) && (!any || h.distance < best.distance)) {
            best = h;
            any = true;
        }
    }
    if (any && hit) {
        *hit = best;
    }
    return any;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit) {
    PhysicsModule* module = PhysicsModule::Find();
    return module && module->Raycast(origin, direction, maxDistance, hit);
}

} // namespace kivrana
