/*
 * Writes the stored coin balance into a label, or 0 when none is stored.
 */
#include "progression/CoinDisplay.h"

#include "platform/canvas/Text.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

#include <string>

namespace kivrana {

void CoinDisplay::Refresh() {
    if (Text* text = label.Get()) {
        std::string shown = std::to_string(PrefsStore::Current().Get(kCoinsKey, 0));
        // An unchanged balance skips SetText, as this runs on every frame step.
        if (text->text != shown) {
            text->SetText(std::move(shown));
        }
    }
}

KIVRANA_COMPONENT(CoinDisplay) {
    KV_FIELD(label);
}

} // namespace kivrana
