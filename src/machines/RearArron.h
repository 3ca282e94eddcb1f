#pragma once

#include "machines/CylinderPair.h"
#include "machines/KeyedSlide.h"
#include "machines/LegPair.h"
#include "machines/TurnedPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>
#include <vector>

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
    // Points of the tool that a turned member may not press into the ground (none: no such check),
    // and how far above the ground under them they stop, m. Pressed in, the arm levered the machine
    // up and the ground pushing back slid it away.
    std::vector<Ref<Transform>> groundProbes;
    float groundClearance = 0.15f;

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
    // The least height of a ground probe over the ground under it, m; infinite with none.
    float GroundClearance() const;

    std::array<bool, kHoldButtons> held_{};
};

// The rear arm's sound that the other loader parts re-pitch; null when the arm or its source is gone.
inline AudioSource* RearArronSound(const Ref<RearArron>& rear) {
    RearArron* r = rear.Get();
    return r ? r->audioF.Get() : nullptr;
}

} // namespace kivrana
