/*
 * Gives the shared machine pieces their stored names, and holds the bodies that slide and turn
 * them. The order of members in a Describe matters, because the name lists given for a nested
 * piece follow it one for one. Slides and turns scale speed by the frame time, so a caller repeats
 * them each frame for as long as the motion lasts.
 */
#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "machines/KeyedSlide.h"
#include "machines/LegPair.h"
#include "machines/RotAxis.h"
#include "machines/TurnedPart.h"
#include "machines/TwoPositionSlide.h"
#include "platform/core/Engine.h"
#include "platform/core/Register.h"

namespace kivrana {

void RegisterRotAxis() {
    TypeRegistry::Get().RegisterEnum(typeid(RotAxis), {{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}});
}

void KeyGroup::Describe(PartBuilder<KeyGroup>& part) {
    part.Member(&KeyGroup::forward, "KeyFOR{}");
    part.Member(&KeyGroup::selector, "KeyAB{}");
    part.Member(&KeyGroup::back, "KeyBAK{}");
}

void CylinderPair::Describe(PartBuilder<CylinderPair>& part) {
    part.Member(&CylinderPair::end1, "Piston1{}");
    part.Member(&CylinderPair::end2, "Piston2{}");
}

void TwoPositionSlide::Describe(PartBuilder<TwoPositionSlide>& part) {
    part.Member(&TwoPositionSlide::target, "target{}");
    part.Member(&TwoPositionSlide::forwardPos, "forwardPos{}");
    part.Member(&TwoPositionSlide::rearPos, "rearPos{}");
}

void TwoPositionSlide::Slide(bool forward, float speed) const {
    SlideTowards(target.Get(), forward ? forwardPos : rearPos, speed * Time::DeltaTime());
}

void KeyedSlide::Describe(PartBuilder<KeyedSlide>& part) {
    part.Part(&KeyedSlide::slide);
    part.Part(&KeyedSlide::keys);
}

void LegPair::Describe(PartBuilder<LegPair>& part) {
    part.Member(&LegPair::speed, "speed");
    // Six names for the six members KeyedSlide describes: target, forward and rear position, then
    // forward, selector and back key. Reordering a Describe would put names on the wrong members.
    part.Part(&LegPair::left, {"targetA_L", "forwardPos_L", "rearPos_L", "KeyFOR_L", "KeyAB_L", "KeyBAK_L"});
    part.Part(&LegPair::right, {"targetB_R", "forwardPos_R", "rearPos_R", "KeyFOR_R", "KeyAB_R", "KeyBAK_R"});
}

void TurnedPart::Describe(PartBuilder<TurnedPart>& part) {
    RegisterRotAxis();
    part.Member(&TurnedPart::target, "target");
    part.Part(&TurnedPart::keys);
    part.Member(&TurnedPart::speed, "speed");
    part.Member(&TurnedPart::minValue, "minValue");
    part.Member(&TurnedPart::maxValue, "maxValue");
    part.Member(&TurnedPart::angles, "myRotation");
    part.Member(&TurnedPart::axis, "myRotAxis");
}

// Needed before the first Turn, which adds to this stored triple and does not read the part's
// rotation back.
void TurnedPart::ReadStartAngles() {
    if (target) {
        angles = target->LocalEulerAngles();
    }
}

void TurnedPart::Turn(float sign) {
    // The sign may be a fraction: 0.5 at speed 40 over 0.02 s turns by 0.4 degrees before
    // clamping.
    ClampedTurn(angles, int32_t(axis), sign * speed * Time::DeltaTime(), minValue, maxValue, target.Get());
}

} // namespace kivrana
