#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/PrefsKeys.h"

#include <array>

namespace kivrana {

// The marks of a level selection on the levels a player has finished: a level is finished once the
// next one is open. Nothing records the finish of a line's last level, so level 20 has no mark.
class FinishedLevelMarks : public Component {
public:
    MachineLine line = MachineLine::Crane;
    std::array<Ref<GameObject>, 20> DoneIcon; // index = level, 1..19

    void Start() override;
};

} // namespace kivrana
