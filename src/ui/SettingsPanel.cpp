/*
 * Rewrites the panel's captions and quality marks from the stored sound and music switches, the
 * engine's quality level and the control choice. Refresh reads them anew on each call and keeps no
 * copy; ToggleControls flips the choice and calls it at once, without waiting for the next frame.
 */
#include "ui/SettingsPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/PrefsKeys.h"
#include "ui/ControlLayout.h"

#include <string>

namespace kivrana {
namespace {

// Compares first, so a Refresh that changes nothing makes no SetText call; an empty label
// reference is skipped.
void Caption(const Ref<Text>& label, const std::string& caption) {
    if (Text* text = label.Get(); text && text->text != caption) {
        text->SetText(caption);
    }
}

// The names of the panel's three buttons; a level only code sets is shown by its number.
std::string QualityName(int level) {
    switch (level) {
    case 0:
        return "Low";
    case 2:
        return "Medium";
    case 3:
        return "High";
    default:
        return "level " + std::to_string(level);
    }
}

} // namespace

void SettingsPanel::Refresh() {
    const PrefsStore& store = PrefsStore::Current();
    // Effects play only at exactly 1; the music is muted only at 0.
    Caption(soundLabel, std::string("♪ Sound: ") + (store.Get(kSoundEnabledKey) == 1 ? "on" : "off"));
    Caption(musicLabel, std::string("♫ Music: ") + (store.Get(kMusicEnabledKey) != 0 ? "on" : "off"));
    // Read once, so the caption and the three marks agree. Level 1, for example, reads "level 1"
    // and shows no mark.
    const int level = Engine::Current().QualityLevel();
    Caption(qualityLabel, "Graphics quality: " + QualityName(level));
    SetShown(hightMark, level == 3);
    SetShown(mediumMark, level == 2);
    SetShown(lowMark, level == 0);
    Caption(controlsLabel,
            std::string("Controls: ") + (ControlLayout::ButtonsChosen() ? "buttons" : "sticks"));
}

void SettingsPanel::ToggleControls() {
    ControlLayout::ToggleChosen();
    Refresh();
}

KIVRANA_COMPONENT(SettingsPanel) {
    KV_FIELD(soundLabel);
    KV_FIELD(musicLabel);
    KV_FIELD(qualityLabel);
    KV_FIELD(controlsLabel);
    KV_OP(ToggleControls);
    KV_FIELD(hightMark);
    KV_FIELD(mediumMark);
    KV_FIELD(lowMark);
}

} // namespace kivrana
