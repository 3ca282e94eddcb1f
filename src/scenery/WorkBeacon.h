#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

#include <vector>

namespace kivrana {

// A machine's amber beacon: while any of its work parts moves against the machine (a boom, an arm,
// a jack, the forks), it turns its object about the local Y axis and lights its lamp; it keeps
// turning `linger` seconds after the last move, so that a pause between two presses does not flash.
class WorkBeacon : public Component {
public:
    std::vector<Ref<Transform>> parts; // watched through their local poses
    Ref<MeshRenderer> lamp;            // lit (its own material's emission) while it turns; optional
    float speed = 360;                 // degrees per second
    float linger = 1.0f;               // seconds

    bool Working() const { return sinceMove_ < linger; }
    float Angle() const { return angle_; }

    void Start() override;
    void LateStep() override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    bool Moved();
    void Light(bool on);

    std::vector<Pose> last_;
    float sinceMove_ = 1e9f;
    float angle_ = 0;
    bool lit_ = false;
};

} // namespace kivrana
