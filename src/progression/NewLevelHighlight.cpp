/*
 * At start, takes the level number handed over for its line and, if that level is open, shows its
 * mark and scrolls to it.
 */
#include "progression/NewLevelHighlight.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/SimulatorGameManager.h"

namespace kivrana {

void NewLevelHighlight::Start() {
    PrefsStore& store = PrefsStore::Current();
    const std::string key = SimulatorGameManager::HighlightKey(line);
    const int32_t level = store.Get(key);
    // Deleted before the checks, so a hand-over that leads to no mark is used up as well.
    store.Delete(key);
    for (int n = 2; n <= 20; ++n) {
        SetShown(Highlight[size_t(n)], false);
    }
    // Only a level the finish really opened: a completion that paid nothing opened none.
    if (level < 2 || level > 20 || store.Get(LevelOpenFlag(line, level)) == 0) {
        return;
    }
    GameObject* mark = Highlight[size_t(level)].Get();
    if (!mark) {
        return;
    }
    mark->SetActive(true);
    // The early returns above leave this at 0, so Shown() gives 0 when no level is marked.
    shown_ = level;
    auto* scroll = area.Get();
    auto* box = mark->GetComponent<RectTransform>();
    // Without an area or a rectangle the mark still shows, only unscrolled.
    if (scroll && box) {
        scroll->ScrollIntoView(*box);
    }
}

KIVRANA_COMPONENT(NewLevelHighlight) {
    KV_FIELD(line);
    type.FieldFamily("Highlight", &NewLevelHighlight::Highlight, 2, 20);
    KV_FIELD(area);
}

} // namespace kivrana
