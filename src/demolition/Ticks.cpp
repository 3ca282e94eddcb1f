/*
 * Turns one part about a chosen axis by keys and keeps a pair of cylinders aligned with each
 * other. Both turning ops hand the shared myRotation to ClampedTurn with a step of the same size
 * but opposite sign; the cylinders are left to LateStep, apart from the key handling.
 */
#include "demolition/Ticks.h"

#include "machines/ClampedTurn.h"
#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "machines/RearArron.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"

namespace kivrana {

KIVRANA_COMPONENT(Ticks) {
    type.Enum<Ticks::RotAxis>({{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}});
    KV_FIELD(Piston1A);
    KV_FIELD(Piston2A);
    KV_FIELD(KeyFOR);
    KV_FIELD(KeyAB);
    KV_FIELD(KeyBAK);
    KV_FIELD(speed);
    KV_FIELD(minValue);
    KV_FIELD(maxValue);
    KV_FIELD(myRotation);
    KV_FIELD(target_Ticks);
    KV_FIELD(myRotAxis);
    KV_FIELD(soundR);
    KV_OP(Ticksup);
    KV_OP(Ticksdowen);
}

// Starts from the pose the part stands in; with no target, myRotation keeps its field value.
void Ticks::Start() {
    if (target_Ticks) {
        myRotation = target_Ticks->LocalEulerAngles();
    }
}

// speed counts per second: at 20, a frame of 0.02 s gives a step of 0.4.
void Ticks::Ticksup() {
    ClampedTurn(myRotation, int32_t(myRotAxis), speed * Time::DeltaTime(), minValue, maxValue,
                target_Ticks.Get());
}

void Ticks::Ticksdowen() {
    ClampedTurn(myRotation, int32_t(myRotAxis), -speed * Time::DeltaTime(), minValue, maxValue,
                target_Ticks.Get());
}

void Ticks::FrameStep() {
    AudioSource* sound = RearArronSound(soundR);
    KeyCheck(KeyAB, KeyFOR, sound, [this] { Ticksup(); });
    KeyCheck(KeyAB, KeyBAK, sound, [this] { Ticksdowen(); });
}

void Ticks::LateStep() {
    AlignCylinderPair(Piston1A.Get(), Piston2A.Get());
}

} // namespace kivrana
