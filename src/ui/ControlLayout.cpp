#include "ui/ControlLayout.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

bool ControlLayout::ButtonsChosen() {
    return PrefsStore::Current().Get(kControlLayoutKey) == 1;
}

void ControlLayout::ToggleChosen() {
    PrefsStore::Current().Set(kControlLayoutKey, ButtonsChosen() ? 0 : 1);
}

// The other layout's panels go: a level keeps its layout to the end, and no control is there twice.
void ControlLayout::OnCreated() {
    const bool buttons = ButtonsChosen();
    for (const Ref<GameObject>& panel : buttons ? stickPanels : buttonPanels) {
        if (GameObject* p = panel.Get()) {
            Destroy(p);
        }
    }
    for (const Ref<GameObject>& panel : buttons ? buttonPanels : stickPanels) {
        SetShown(panel, true);
    }
}

KIVRANA_COMPONENT(ControlLayout) {
    KV_FIELD(stickPanels);
    KV_FIELD(buttonPanels);
}

} // namespace kivrana
