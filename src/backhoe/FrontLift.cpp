/*
 * Each frame hands both legs the shared speed and the rear arm's sound; the paired L and R
 * operations slide one leg, the left being 0.
 */
#include "backhoe/FrontLift.h"

#include "machines/RearArron.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(FrontLift) {
    type.Part(&FrontLift::legs);
    KV_FIELD(soundG);
    type.OpFamily({"FrontliftupL", "FrontliftupR"}, &FrontLift::Raise);
    type.OpFamily({"FrontliftdowenL", "FrontliftdowenR"}, &FrontLift::Lower);
}

void FrontLift::FrameStep() {
    AudioSource* sound = RearArronSound(soundG);
    legs.left.Keys(legs.speed, sound);
    legs.right.Keys(legs.speed, sound);
}

} // namespace kivrana
