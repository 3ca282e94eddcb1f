#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

// What the settings panel shows of the switches: whether sound and music are on, which graphics
// quality is chosen and whether the machines are worked by sticks or buttons. Kept in step every frame while
// the panel is shown, whoever flips a switch.
class SettingsPanel : public Component {
public:
    Ref<Text> soundLabel; // the sound button's caption
    Ref<Text> musicLabel;
    Ref<Text> qualityLabel;
    Ref<GameObject> hightMark; // shown under the button of the chosen quality
    Ref<GameObject> mediumMark;
    Ref<GameObject> lowMark;
    Ref<Text> controlsLabel;

    void OnEnabled() override { Refresh(); }
    void FrameStep() override { Refresh(); }

    void ToggleControls();

private:
    void Refresh();
};

} // namespace kivrana
