#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class PooledObject;

// Hands a pooled object back to its pool after it has been shown for `time` seconds.
class AutoKillPooled : public Component {
public:
    float time = 2; // seconds
    Ref<PooledObject> pooledObject;
    float accTime = 0;

    void OnEnabled() override { accTime = 0; }
    void Start() override;
    void FrameStep() override;
};

} // namespace kivrana
