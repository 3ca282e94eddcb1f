#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/store/PrefsStore.h"
#include "shell/PrefsKeys.h"

#include <string>

namespace kivrana {

// Editor-set references may be missing from a scene; a missing one is skipped rather than crashing.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Shows the coin balance in decimal.
inline void ShowCoins(const Ref<Text>& label) {
    if (Text* text = label.Get()) {
        text->SetText(std::to_string(PrefsStore::Current().Get(kCoinsKey)));
    }
}

} // namespace kivrana
