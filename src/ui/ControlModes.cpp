#include "ui/ControlModes.h"

#include "platform/core/Input.h"
#include "platform/core/Register.h"

namespace kivrana {
namespace {

void ShowAll(const std::vector<Ref<GameObject>>& panels, bool shown) {
    for (const Ref<GameObject>& panel : panels) {
        if (panel) {
            panel->SetActive(shown);
        }
    }
}

} // namespace

// On creation, so that the scene's first frame already shows the starting mode.
void ControlModes::OnCreated() {
    Show(workAtStart);
}

void ControlModes::FrameStep() {
    if (Input::GetKeyDown(modeKey)) {
        ToggleMode();
    }
}

void ControlModes::ToggleMode() {
    Show(!work_);
}

void ControlModes::DriveMode() {
    Show(false);
}

void ControlModes::WorkMode() {
    Show(true);
}

void ControlModes::Show(bool work) {
    work_ = work;
    // Hide first: a panel listed in both modes stays shown.
    ShowAll(work ? drivePanels : workPanels, false);
    ShowAll(work ? workPanels : drivePanels, true);
    if (Text* label = modeLabel.Get()) {
        label->SetText(work ? "\u21c4 Drive" : "\u21c4 Work");
    }
}

KIVRANA_COMPONENT(ControlModes) {
    KV_FIELD(drivePanels);
    KV_FIELD(workPanels);
    KV_FIELD(modeKey);
    KV_FIELD(workAtStart);
    KV_FIELD(modeLabel);
    KV_OP(ToggleMode);
    KV_OP(DriveMode);
    KV_OP(WorkMode);
}

} // namespace kivrana
