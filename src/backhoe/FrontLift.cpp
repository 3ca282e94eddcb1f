#include "backhoe/FrontLift.h"

#include "machines/KeyGroup.h"
#include "machines/RearArron.h"
#include "machines/TwoPositionSlide.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(FrontLift) {
    KV_FIELD(targetA_L);
    KV_FIELD(targetB_R);
    KV_FIELD(speed);
    KV_FIELD(KeyFOR_L);
    KV_FIELD(KeyAB_L);
    KV_FIELD(KeyBAK_L);
    KV_FIELD(forwardPos_L);
    KV_FIELD(rearPos_L);
    KV_FIELD(KeyFOR_R);
    KV_FIELD(KeyAB_R);
    KV_FIELD(KeyBAK_R);
    KV_FIELD(forwardPos_R);
    KV_FIELD(rearPos_R);
    KV_FIELD(soundG);
    KV_OP(FrontliftupL);
    KV_OP(FrontliftdowenL);
    KV_OP(FrontliftupR);
    KV_OP(FrontliftdowenR);
}

void FrontLift::FrontliftupL() {
    SlideTowards(targetA_L.Get(), forwardPos_L, speed * Time::DeltaTime());
}

void FrontLift::FrontliftdowenL() {
    SlideTowards(targetA_L.Get(), rearPos_L, speed * Time::DeltaTime());
}

void FrontLift::FrontliftupR() {
    SlideTowards(targetB_R.Get(), forwardPos_R, speed * Time::DeltaTime());
}

void FrontLift::FrontliftdowenR() {
    SlideTowards(targetB_R.Get(), rearPos_R, speed * Time::DeltaTime());
}

void FrontLift::FrameStep() {
    AudioSource* sound = RearArronSound(soundG);
    KeyCheck(KeyAB_L, KeyFOR_L, sound, [this] { FrontliftupL(); });
    KeyCheck(KeyAB_L, KeyBAK_L, sound, [this] { FrontliftdowenL(); });
    KeyCheck(KeyAB_R, KeyFOR_R, sound, [this] { FrontliftupR(); });
    KeyCheck(KeyAB_R, KeyBAK_R, sound, [this] { FrontliftdowenR(); });
}

} // namespace kivrana
