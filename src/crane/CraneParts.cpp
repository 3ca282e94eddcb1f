#include "crane/CraneParts.h"

#include "platform/core/Register.h"

namespace kivrana {

void BoomSection::Describe(PartBuilder<BoomSection>& part) {
    part.Member(&BoomSection::forArrow, "forArrow_{}");
    part.Member(&BoomSection::backArrow, "backArrow_{}");
}

void Cable::Describe(PartBuilder<Cable>& part) {
    part.Member(&Cable::line, "line");
    part.Member(&Cable::from, "from");
    part.Member(&Cable::to, "to");
}

} // namespace kivrana
