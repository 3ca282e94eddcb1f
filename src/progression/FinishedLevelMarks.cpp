/*
 * At start, shows or hides each mark by the open flag of the following level.
 */
#include "progression/FinishedLevelMarks.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

void FinishedLevelMarks::Start() {
    for (int n = 1; n <= 19; ++n) {
        // Level 5 is marked when level 6 is open; n + 1 ends at 20.
        SetShown(DoneIcon[size_t(n)], PrefsStore::Current().Get(LevelOpenKey(line, n + 1), 0) != 0);
    }
}

KIVRANA_COMPONENT(FinishedLevelMarks) {
    type.Enum<MachineLine>(LineWords());
    KV_FIELD(line);
    type.FieldFamily("DoneIcon", &FinishedLevelMarks::DoneIcon, 1, 19);
}

} // namespace kivrana
