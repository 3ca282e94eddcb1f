#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <vector>

namespace kivrana {

class BoxCollider;
class GameObject;

// The delivery zone of a mission level: counts tagged cargo in the store once a piece rests in the
// zone, and completes the level at the target.
class CargoSystem : public Component {
public:
    int32_t kargosayisi = 0; // deliveries the level needs (twice as many for "Cargo")
    int32_t sayi = 0;        // copy of the count after the last delivery
    Ref<GameObject> finish;
    Ref<GameObject> arackontrol;
    Ref<GameObject> vinckontrol;
    Ref<GameObject> LoaderKargoNoktasiPlane;
    Ref<Text> RewardText; // on the finish panel: what the completion paid

    // A piece rests when its underside is this close above the zone's floor (m) ...
    static constexpr float kCeiling = 0.5f;
    // ... and it has moved slower than this (m/s) ...
    static constexpr float kStillSpeed = 0.1f;
    // ... for this long (s), so that a bounce's top or a sliding piece's stop does not count.
    static constexpr float kStillSeconds = 0.3f;

    void Start() override;
    void PhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;

    // Whether the piece's middle lies over the zone's floor, as a delivery measures it: a piece set
    // down there counts.
    bool Over(GameObject& piece) const;

private:
    // One tagged piece in the zone, from its entry until it no longer touches the trigger volume.
    struct Stay {
        Ref<GameObject> piece;
        float stillFor = 0; // s
        bool counted = false;
    };
    struct Placement {
        bool touches = false; // overlaps the trigger volume
        bool over = false;    // its middle lies in the footprint
        bool rests = false;   // over it under the ceiling, free and nearly still
    };

    // False when the zone has no volume or the piece no solid collider in the physics world.
    bool Measure(GameObject& piece, Placement* at) const;
    void Deliver(GameObject* piece);
    void CompleteLevel();
    void ShowReward(int64_t paid);

    Ref<BoxCollider> volume_;
    std::vector<Stay> inside_;
};

} // namespace kivrana
