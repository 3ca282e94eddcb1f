#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <vector>

namespace kivrana {

class GameObject;
class PhysicsWorld;
struct RaycastHit;
class Transform;
struct Vector3;

// The physics layer as an engine module: one Bullet world per loaded scene. Objects of the persistent
// scene share the loaded scene's world (they move to the next one at each load) and have a world of
// their own only while no scene is loaded.
// Every fixed step: component field changes and transforms moved by code go into Bullet, Bullet
// steps, dynamic bodies write their poses back, then trigger enter / exit calls go out.
class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    void PhysicsStep(float stepTime) override;
    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

    // The module of the running engine, or null when physics is not part of it.
    static PhysicsModule* Find();
    // The world of the object's scene (made on first use); null for scenes that do not run.
    PhysicsWorld* WorldFor(const GameObject* object);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                 const Transform* ignored);

private:
    struct Entry {
        Scene* scene;
        std::unique_ptr<PhysicsWorld> world;
    };
    std::vector<Entry> worlds_;
    Scene* current_ = nullptr; // the loaded scene, between its load and its unloading
    // Worlds of unloaded scenes, kept until their last objects have left.
    std::vector<std::unique_ptr<PhysicsWorld>> retired_;
};

} // namespace kivrana
