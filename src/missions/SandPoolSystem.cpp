/*
 * Reveals ten pairs of heaps one after another once tagged material enters the trigger.
 */
#include "missions/SandPoolSystem.h"

#include "missions/SceneObjects.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace kivrana {

void SandPoolSystem::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject()->CompareTag("SandPool")) {
        StartSequence(SandFonksiyon());
    }
}

Sequence SandPoolSystem::SandFonksiyon() {
    co_await WaitRealtime(0.2f);
    for (size_t k = 1; k <= 10; ++k) {
        missions::Show(SandGroupA[k], true);
        missions::Show(SandGroupB[k], true);
        // No wait follows the last pair: one lead-in and nine gaps of 0.2 s put it at about 2 s.
        if (k < 10) {
            co_await WaitRealtime(0.2f);
        }
    }
}

KIVRANA_COMPONENT(SandPoolSystem) {
    type.FieldFamily("SandGroupA", &SandPoolSystem::SandGroupA, 1, 10);
    type.FieldFamily("SandGroupB", &SandPoolSystem::SandGroupB, 1, 10);
}

} // namespace kivrana
