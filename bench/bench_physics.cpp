// One physics step of a wheeled vehicle, 200 awake boxes and 5 triggers: through our layer, and the
// same world built and stepped in raw Bullet; the medians of both and their ratio.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kivrana;

constexpr int kBoxes = 200;
constexpr int kTriggers = 5;
constexpr float kStep = 0.02f;

// Two layers of 10 x 10 boxes, 1.5 apart, the upper layer 1 higher. Box 137 lands at x = 7 * 1.5 -
// 7 = 3.5, y = 1.5, z = 3 * 1.5 + 5 = 9.5.
Vector3 BoxPosition(int i) {
    return {float(i % 10) * 1.5f - 7.0f, 0.5f + float(i / 100) * 1.0f, float((i / 10) % 10) * 1.5f + 5.0f};
}
// The zones stand at x -6, -3, 0, 3 and 6 inside the box grid; being 2 high around y = 1, they
// reach through both layers.
Vector3 TriggerPosition(int i) {
    return {float(i) * 3.0f - 6.0f, 1.0f, 12.0f};
}
// Relative to the chassis. Both worlds depend on this order: the two driven wheels, those with
// negative z, are indices 2 and 3.
const Vector3 kWheelCorners[] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};

// Takes a copy because nth_element reorders it. The input must not be empty; an even count gives
// the upper middle value.
double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The scene built through the platform's own components. Sizes, positions and masses have to stay
// in step with RawWorld, or the ratio compares two different scenes.
struct OurWorld {
    Engine engine{Engine::Options{}};
    PhysicsModule* physics = nullptr;
    std::vector<Rigidbody*> boxes;

    OurWorld() {
        engine.AddModule(std::make_unique<PhysicsModule>());
        physics = engine.FindModule<PhysicsModule>();
        GameObject* floor = engine.CreateObject("floor");
        // The floor is 1 thick, so its centre at -0.5 puts the top at y = 0.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* b = engine.CreateObject("box");
            b->GetTransform()->SetPosition(BoxPosition(i));
            // Box collider and body keep their default values; the raw world spells its boxes out
            // as 1 wide with mass 1.
            b->AddComponent<BoxCollider>();
            boxes.push_back(b->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* z = engine.CreateObject("zone");
            z->GetTransform()->SetPosition(TriggerPosition(i));
            auto* c = z->AddComponent<BoxCollider>();
            c->size = {2, 2, 4};
            c->isTrigger = true;
        }
        GameObject* car = engine.CreateObject("car");
        car->GetTransform()->SetPosition({0, 0.54f, -10});
        car->AddComponent<BoxCollider>()->size = {2, 0.5f, 4};
        car->AddComponent<Rigidbody>()->mass = 200;
        for (const Vector3& corner : kWheelCorners) {
            GameObject* w = engine.CreateObject("wheel", car->GetTransform());
            w->GetTransform()->SetLocalPosition(corner);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.4f;
            wheel->motorTorque = corner.z < 0 ? 100.0f : 0.0f;
        }
    }
    // Boxes are woken before each step, since resting ones would fall asleep and make the step
    // cheaper. The module is stepped directly, so no other frame work is timed.
    void Step() {
        for (Rigidbody* b : boxes) {
            b->WakeUp();
        }
        physics->PhysicsStep(kStep);
    }
};

// The usual raw setup: a ray-cast vehicle and ghost objects with a manifold check for the triggers.
struct RawWorld {
    // Declaration order matters: the world keeps pointers to the dispatcher, broadphase, solver
    // and configuration, so it is declared after them and destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    int inside = 0;

    btRigidBody* Body(float mass, btCollisionShape* shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a static body in Bullet, which keeps zero inertia.
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    // Bodies do not own their shapes, so this list keeps them alive. The returned pointer stays
    // valid as the vector grows, and one shape can serve many bodies.
    btCollisionShape* Shape(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Without this callback the ghosts' own pair caches stay empty, and Step would find no
        // overlaps.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        // Bullet boxes take half extents: 100, 0.5, 100 is the same 200 x 1 x 200 floor.
        Body(0, Shape(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100))), btVector3(0, -0.5f, 0));
        btCollisionShape* box = Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < kBoxes; ++i) {
            Vector3 p = BoxPosition(i);
            // Z is mirrored throughout this world: box 0 at z = 5 goes to -5, and the car at -10
            // goes to 10.
            Body(1, box, btVector3(p.x, p.y, -p.z));
        }
        btCollisionShape* zone = Shape(std::make_unique<btBoxShape>(btVector3(1, 1, 2)));
        for (int i = 0; i < kTriggers; ++i) {
            Vector3 p = TriggerPosition(i);
            auto g = std::make_unique<btPairCachingGhostObject>();
            g->setCollisionShape(zone);
            g->getWorldTransform().setOrigin(btVector3(p.x, p.y, -p.z));
            g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The mask leaves out static bodies, so the zones form no pairs with the floor.
            world.addCollisionObject(g.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            ghosts.push_back(std::move(g));
        }
        btRigidBody* chassis =
            Body(200, Shape(std::make_unique<btBoxShape>(btVector3(1, 0.25f, 2))), btVector3(0, 0.54f, 10));
        // The chassis never sleeps, so the vehicle is simulated in each step.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addVehicle(vehicle.get());
        for (const Vector3& c : kWheelCorners) {
            // The ray points down, the suspension rests at 0.3 and the wheel radius is 0.4. The
            // front flag uses the unmirrored z.
            vehicle->addWheel(btVector3(c.x, 0, -c.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.4f,
                              tuning, c.z > 0);
        }
        // The raw vehicle takes a force where the other takes a torque: 100 / 0.4 = 250 on each
        // driven wheel.
        vehicle->applyEngineForce(250, 2);
        vehicle->applyEngineForce(250, 3);
    }
    // The world holds only raw pointers, so everything is taken out before the owning vectors free
    // it.
    ~RawWorld() {
        world.removeVehicle(vehicle.get());
        for (auto& g : ghosts) {
            world.removeCollisionObject(g.get());
        }
        for (auto& b : bodies) {
            world.removeRigidBody(b.get());
        }
    }

    void Step() {
        // Step and substep are equal, so each call runs exactly one substep without interpolating
        // over a remainder.
        world.stepSimulation(kStep, 1, kStep);
        inside = 0;
        for (auto& g : ghosts) {
            btBroadphasePairArray& pairs = g->getOverlappingPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i) {
                // Emptied for each pair, because getAllContactManifolds appends; contacts of the
                // previous pair would be counted again.
                manifolds.resize(0);
                // The ghost's cache only lists overlapping bounds. The collision algorithm with
                // the contacts belongs to the matching pair in the world's cache, which may be
                // absent.
                btBroadphasePair* pair =
                    world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
                if (pair && pair->m_algorithm) {
                    pair->m_algorithm->getAllContactManifolds(manifolds);
                }
                for (int m = 0; m < manifolds.size(); ++m) {
                    for (int p = 0; p < manifolds[m]->getNumContacts(); ++p) {
                        // Bullet also keeps contact points that are still slightly apart; only
                        // touching or penetrating ones count.
                        if (manifolds[m]->getContactPoint(p).getDistance() <= 0) {
                            ++inside;
                        }
                    }
                }
            }
        }
    }
    // Matches the wake-up in OurWorld::Step, so both worlds pay for awake boxes.
    void ActiveStep() {
        for (auto& b : bodies) {
            b->activate(true);
        }
        Step();
    }
};

template <class Fn> double Millis(Fn&& fn) {
    auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Steps alternate between the two worlds so that both see the same machine load.
void PhysicsStep(benchmark::State& state) {
    OurWorld ours;
    RawWorld raw;
    // 25 steps, half a simulated second, let boxes and car settle before timing.
    for (int i = 0; i < 25; ++i) {
        ours.Step();
        raw.ActiveStep();
    }
    std::vector<double> ourTimes, rawTimes;
    for (auto _ : state) {
        ourTimes.push_back(Millis([&] { ours.Step(); }));
        // The raw time includes the trigger scan, not just the Bullet step.
        rawTimes.push_back(Millis([&] { raw.ActiveStep(); }));
    }
    double ourMedian = Median(ourTimes), rawMedian = Median(rawTimes);
    state.counters["ours_median_ms"] = ourMedian;
    state.counters["raw_median_ms"] = rawMedian;
    // Above 1 means the platform layer is slower than raw Bullet.
    state.counters["ratio"] = ourMedian / rawMedian;
    benchmark::DoNotOptimize(raw.inside);
}

} // namespace

// The benchmark's own time adds up both worlds' steps; the counters hold the separate results.
BENCHMARK(PhysicsStep)->Iterations(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
