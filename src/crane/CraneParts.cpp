/*
 * Binds the crane's part structs to their field names and slides the boom sections. The Describe
 * methods only register names; Telescope::Slide does the per-frame work, driven by
 * CraneController::ArrowFor.
 */
#include "crane/CraneParts.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

namespace kivrana {

void BoomSection::Describe(PartBuilder<BoomSection>& part) {
    // The {} stands for the section's name from Telescope's family, so section 0 uses forArrow_0
    // and backArrow_0.
    part.Member(&BoomSection::forArrow, "forArrow_{}");
    part.Member(&BoomSection::backArrow, "backArrow_{}");
}

void BoomLuff::Describe(PartBuilder<BoomLuff>& part) {
    part.Member(&BoomLuff::arrow, "arrow0");
    part.Member(&BoomLuff::minValue, "minValueArrow0");
    part.Member(&BoomLuff::maxValue, "maxValueArrow0");
    part.Member(&BoomLuff::speed, "speedArrow0");
}

void Telescope::Describe(PartBuilder<Telescope>& part) {
    part.Member(&Telescope::arrowFor, "arrowFor");
    part.PartFamily(&Telescope::sections, {"0", "1", "2", "3"});
    part.Member(&Telescope::speed, "speedArrowFor");
}

void Telescope::Slide(bool retract, float pace) const {
    const float step = speed * pace * Time::DeltaTime();
    // arrowFor can hold fewer or more entries than the four sections, so both lengths bound the
    // loop. The sections it covers move together by the same step: at 0.5 m/s, a pace of 0.5 and
    // 0.02 s, that is 0.005 m.
    for (size_t i = 0; i < sections.size() && i < arrowFor.size(); ++i) {
        SlideTowards(arrowFor[i].Get(), retract ? sections[i].forArrow : sections[i].backArrow, step);
    }
}

void Outriggers::Describe(PartBuilder<Outriggers>& part) {
    // This order fixes the index that CraneController's Rack and Support take.
    const PartNames corners = {"FL", "FR", "BL", "BR"};
    part.PartFamily(&Outriggers::racks, corners, {"rack{}", "uPRack{}", "downRack{}"});
    part.PartFamily(&Outriggers::supports, corners, {"support{}", "forSupport{}", "backSupport{}"});
    part.Member(&Outriggers::speedRack, "speedRack");
    part.Member(&Outriggers::speedSupport, "speedSupport");
}

void HookStow::Describe(PartBuilder<HookStow>& part) {
    part.Member(&HookStow::hook, "hook");
    part.Member(&HookStow::arrowToHook, "arrowToHook");
    part.Member(&HookStow::onHookPoint, "onHookPoint");
    part.Member(&HookStow::dopCable, "dopCable");
}

void Cable::Describe(PartBuilder<Cable>& part) {
    part.Member(&Cable::line, "line");
    part.Member(&Cable::from, "from");
    part.Member(&Cable::to, "to");
}

} // namespace kivrana
