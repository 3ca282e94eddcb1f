#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

#include <array>

namespace kivrana {

// A sand pool that fills up, pair by pair, when material tagged "SandPool" enters it.
class SandPoolSystem : public Component {
public:
    using Heaps = std::array<Ref<GameObject>, 11>; // index = heap, 1..10

    Heaps SandGroupA; // the heaps of row A, hidden until shown
    Heaps SandGroupB; // the heaps of row B

    void OnTriggerEnter(Collider& other) override;
    Sequence SandFonksiyon();
};

} // namespace kivrana
