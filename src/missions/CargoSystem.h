#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace kivrana {

// The delivery zone of a mission level: counts tagged cargo in "sayi" and completes the level.
class CargoSystem : public Component {
public:
    int32_t kargosayisi = 0; // deliveries the level needs (twice as many for "Cargo")
    int32_t sayi = 0;        // copy of the count after the last delivery
    Ref<GameObject> finish;
    Ref<GameObject> arackontrol;
    Ref<GameObject> vinckontrol;
    Ref<GameObject> LoaderKargoNoktasiPlane;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void CompleteLevel();
};

} // namespace kivrana
