#pragma once

#include "machines/CylinderPair.h"
#include "machines/KeyedSlide.h"
#include "machines/LegPair.h"
#include "machines/TurnedPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>

namespace kivrana {

// The rear digging arm: two rear lift parts and two sliding members (two-position slides), four
// turned members, by hold buttons and keyboard groups. Its own sound source is the one whose pitch
// every loader part raises while it moves. Local units, degrees, per second.
class RearArron : public Component {
public:
    // The members a move names.
    enum Member { kLegs, kLeftLeg, kRightLeg, kSwing, kSlide5, kArrow1, kArrow2, kArrow3, kArrow4 };
    static constexpr size_t kHoldButtons = 14;

    LegPair legs;
    KeyedSlide arrow0; // the sideways swing
    float speedRear_Arron = 0;
    std::array<TurnedPart, 4> Arrow;
    KeyedSlide arrow5;
    float speedRear_Arron5 = 0;
    std::array<CylinderPair, 5> pistons; // F, G, B, D, C
    std::array<CylinderPair, 2> dets;    // D, C
    Ref<AudioSource> audioF;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    // One frame's move of a member, forward for a positive sign, at the sign's share of its speed.
    void Move(Member member, float sign);
    // One frame's move of the i-th turned member at a share of its speed, from a lever.
    void Lever(int i, float rate) { Move(Member(kArrow1 + i), rate); }
    // The i-th named one-frame move, and the i-th hold button's press and release.
    void NamedMove(int i);
    void Press(int button) { held_[size_t(button)] = true; }
    void Release(int button) { held_[size_t(button)] = false; }

private:
    void KeyGroups();

    std::array<bool, kHoldButtons> held_{};
};

// The rear arm's sound that the other loader parts re-pitch; null when the arm or its source is gone.
inline AudioSource* RearArronSound(const Ref<RearArron>& rear) {
    RearArron* r = rear.Get();
    return r ? r->audioF.Get() : nullptr;
}

} // namespace kivrana
