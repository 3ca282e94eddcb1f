#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace kivrana {

// Dust off a bucket at work: thrown up where it turns in the ground (digging), shed while it turns
// with its mouth facing down (dumping). Its object sits at the bucket's lip, its up axis out of the
// mouth; the dust flies along that axis.
class BucketDust : public Component {
public:
    Ref<Transform> bucket;  // watched turning against its parent
    Ref<Transform> machine; // left out when looking for the ground
    Ref<ParticleSystem> dust;
    float reach = 0.35f; // metres above the ground the lip is in it
    float digRate = 40;  // particles a second
    float dumpRate = 24;
    float minTurn = 3; // degrees a second below which the bucket stands

    enum class Work { None, Digging, Dumping };
    Work Doing() const { return doing_; }

    void Start() override;
    void LateStep() override;

private:
    Vector3 lastMouth_; // the bucket's up axis in its parent's frame, last frame
    Work doing_ = Work::None;
};

} // namespace kivrana
