#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyCode.h"

#include <vector>

namespace kivrana {

// A machine's two sets of on-screen controls, Drive and Work: one toggle (a button and a key)
// shows one set and hides the other, so the screen holds only what the task at hand needs. A
// hidden panel lets go of its held buttons.
class ControlModes : public Component {
public:
    std::vector<Ref<GameObject>> drivePanels;
    std::vector<Ref<GameObject>> workPanels;
    KeyCode modeKey = KeyCode::None;
    bool workAtStart = false;
    Ref<Text> modeLabel; // on the toggle: the mode it switches to

    void OnCreated() override;
    void FrameStep() override;

    void ToggleMode();
    void DriveMode();
    void WorkMode();
    bool InWorkMode() const { return work_; }

private:
    void Show(bool work);

    bool work_ = false;
};

} // namespace kivrana
