#pragma once

#include "missions/FreeRideGame.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

// Sits on each drivable vehicle of the free ride: the map has one FreeRideGame but three bodies that
// can drive into the garage, and trigger entries reach only the bodies involved.
class GarageSensor : public Component {
public:
    Ref<FreeRideGame> game;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace kivrana
