/*
 * Maps running scenes to Bullet worlds, moves components between worlds as scenes load and unload,
 * and delivers trigger calls. Components find their world through WorldFor when enabled, so moving
 * one means disabling and enabling it after current_ has changed. PhysicsStep steps the worlds
 * first and delivers the collected events afterwards, so trigger handlers don't run in the middle
 * of a step. A world whose scene unloads stays in retired_ until it is empty, because components
 * still point to it.
 */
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
#include <functional>

namespace kivrana {
namespace {

// Unity-like delivery: the collider's object and, when the collider sits below its body, the body's object.
void Deliver(Collider* self, Collider* other, bool enter) {
    std::vector<GameObject*> objects{self->GetGameObject()};
    if (Rigidbody* rb = self->AttachedRigidbody(); rb && rb->GetGameObject() != self->GetGameObject()) {
        objects.push_back(rb->GetGameObject());
    }
    // A handler may destroy components or change an object's list, so the targets are gathered as
    // references first and looked up again before each call.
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
        // The other collider is checked on each round too, since an earlier handler may have
        // destroyed it.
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

// Re-enters an object's physics components into the world they belong to now.
template <class T> void Rehome(const std::vector<T*>& items, const std::function<bool(GameObject*)>& which) {
    for (T* item : items) {
        if (which(item->GetGameObject()) && item->IsActiveAndEnabled()) {
            // Disabling leaves the old world and clears the pointer to it; only then does enabling
            // ask WorldFor again instead of returning early.
            item->OnDisabled();
            item->OnEnabled();
        }
    }
}

void RehomeAll(PhysicsWorld& world, const std::function<bool(GameObject*)>& which) {
    // Joints go first, so their constraints are out of the old Bullet world before the bodies they
    // hold leave it.
    Rehome(world.Joints(), which);
    Rehome(world.Wheels(), which);
    Rehome(world.Forces(), which);
    Rehome(world.Bodies(), which);
    // LooseColliders is read only after the bodies were rehomed, so it lists the colliders this
    // world still holds at that point.
    Rehome(world.LooseColliders(), which);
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
    // Kept objects share the loaded scene's world, so that they meet its ground and its triggers.
    if (scene->GetKind() == Scene::Kind::Persistent && current_) {
        // With no scene loaded current_ is null, and persistent objects get a world under their
        // own scene.
        scene = current_;
    }
    for (Entry& e : worlds_) {
        if (e.scene == scene) {
            return e.world.get();
        }
    }
    // Components keep plain PhysicsWorld pointers. These survive growth of the vector because each
    // world is a separate heap object.
    worlds_.push_back(Entry{scene, std::make_unique<PhysicsWorld>()});
    return worlds_.back().world.get();
}

void PhysicsModule::SceneLoaded(Scene& scene) {
    std::erase_if(retired_, [](const auto& w) { return w->Empty(); });
    // Set before the rehoming, since WorldFor would otherwise send the kept objects back to the
    // world they are leaving.
    current_ = &scene;
    for (Entry& e : worlds_) {
        if (e.scene->GetKind() == Scene::Kind::Persistent) {
            RehomeAll(*e.world, [](GameObject*) { return true; });
        }
    }
}

void PhysicsModule::SceneUnloading(Scene& scene) {
    // Cleared before the rehoming, so that WorldFor no longer leads kept objects to the unloading
    // scene's world.
    current_ = nullptr;
    auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](const Entry& e) { return e.scene == &scene; });
    if (it == worlds_.end()) {
        return;
    }
    // Retired first: rehoming below may make the persistent scene's world.
    retired_.push_back(std::move(it->world));
    worlds_.erase(it);
    // Kept objects (moved to the persistent scene already) wait in its world for the next scene.
    RehomeAll(*retired_.back(), [&](GameObject* o) { return o->GetScene() != &scene; });
    // The scene's own objects leave the world as they are destroyed, after this call.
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
        // The first delivery may have destroyed either collider, so both are looked up again
        // before the roles are swapped.
        if ((other = ev.other.Get()) && (trigger = ev.trigger.Get())) {
            Deliver(other, trigger, ev.enter);
        }
    }
}

bool PhysicsModule::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            RaycastHit* hit, const Transform* ignored) {
    bool any = false;
    RaycastHit best;
    for (Entry& e : worlds_) {
        // Brings pending collider and body changes into Bullet, so a ray cast between steps meets
        // the current state.
        e.world->Flush();
        RaycastHit h;
        if (e.world->Raycast(origin, direction, maxDistance, &h, nullptr, ignored) &&
            (!any || h.distance < best.distance)) {
            // Hits at 4 m in one world and 2.5 m in another leave the one at 2.5 m; on a tie the
            // earlier world's hit stays.
            best = h;
            any = true;
        }
    }
    if (any && hit) {
        *hit = best;
    }
    return any;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                      const Transform* ignored) {
    PhysicsModule* module = PhysicsModule::Find();
    return module && module->Raycast(origin, direction, maxDistance, hit, ignored);
}

} // namespace kivrana
