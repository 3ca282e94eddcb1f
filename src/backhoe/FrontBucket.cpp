#include "backhoe/FrontBucket.h"

#include "machines/ClampedTurn.h"
#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "machines/RearArron.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(FrontBucket) {
    type.Enum<FrontBucket::RotAxis>({{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}});
    KV_FIELD(Pis1T);
    KV_FIELD(Pis2T);
    KV_FIELD(KeyFOR);
    KV_FIELD(KeyAB);
    KV_FIELD(KeyBAK);
    KV_FIELD(speed);
    KV_FIELD(minValue);
    KV_FIELD(maxValue);
    KV_FIELD(myRotation);
    KV_FIELD(target);
    KV_FIELD(myRotAxis);
    KV_FIELD(soundT);
    KV_OP(Frontbucketfor);
    KV_OP(Frontbucketrea);
}

void FrontBucket::Start() {
    if (target) {
        myRotation = target->LocalEulerAngles();
    }
}

void FrontBucket::Frontbucketfor() {
    ClampedTurn(myRotation, int32_t(myRotAxis), speed * Time::DeltaTime(), minValue, maxValue, target.Get());
}

void FrontBucket::Frontbucketrea() {
    ClampedTurn(myRotation, int32_t(myRotAxis), -speed * Time::DeltaTime(), minValue, maxValue, target.Get());
}

void FrontBucket::FrameStep() {
    AudioSource* sound = RearArronSound(soundT);
    KeyCheck(KeyAB, KeyFOR, sound, [this] { Frontbucketfor(); });
    KeyCheck(KeyAB, KeyBAK, sound, [this] { Frontbucketrea(); });
}

void FrontBucket::LateStep() {
    AlignCylinderPair(Pis1T.Get(), Pis2T.Get());
}

} // namespace kivrana
