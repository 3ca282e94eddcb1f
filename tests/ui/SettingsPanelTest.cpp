/*
 * Checks that SettingsPanel turns the stored sound and music switches and the engine's quality
 * level into three captions and at most one quality mark. The Panel rig builds the panel hidden,
 * and Shows gathers all that is visible into one list, so a single comparison covers captions and
 * marks. One test looks at the moment of opening, the other at changes made while the panel is
 * open.
 */
#include "ui/SettingsPanel.h"

#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana {
namespace {

// The settings panel with its three captions and the three quality marks, hidden as the menu holds it.
struct Panel {
    Panel() {
        root = t.Create("Settings");
        // Hidden before the component is added, so a test can set the store and the quality first
        // and then open the panel.
        root->SetActive(false);
        panel = root->AddComponent<SettingsPanel>();
        panel->soundLabel = Label("SoundLabel");
        panel->musicLabel = Label("MusicLabel");
        panel->qualityLabel = Label("QualityTitle");
        panel->hightMark = Mark("HightMark");
        panel->mediumMark = Mark("MediumMark");
        panel->lowMark = Mark("LowMark");
    }
    Text* Label(const std::string& name) {
        Text* text = t.Create(name, root->GetTransform())->AddComponent<Text>();
        // A caption the panel fails to write keeps this text and so fails the comparison.
        text->SetText("caption of the scene");
        return text;
    }
    GameObject* Mark(const std::string& name) {
        GameObject* o = t.Create(name, root->GetTransform());
        o->SetActive(false);
        return o;
    }
    // What the panel shows: the three captions, then the marks that are shown.
    std::vector<std::string> Shows() const {
        std::vector<std::string> shown = {panel->soundLabel->text, panel->musicLabel->text,
                                          panel->qualityLabel->text};
        // Shown marks are added in a fixed order, so a mark left over from an earlier level makes
        // the list longer and the comparison fails.
        for (const Ref<GameObject>& mark : {panel->hightMark, panel->mediumMark, panel->lowMark}) {
            if (mark->ActiveSelf()) {
                shown.push_back(mark->Name());
            }
        }
        return shown;
    }

    test::TestEngine t;
    GameObject* root = nullptr;
    SettingsPanel* panel = nullptr;
};

TEST(SettingsPanel, OpensShowingTheStoredSwitchesAndTheQualityInUse) {
    struct Case {
        int sound, music, quality;
        std::vector<std::string> shows;
    };
    // Levels 3, 2 and 0 each have a name and a mark. Level 5 has neither, so its caption gives the
    // number and the list ends after the captions. A stored 2 reads as off for sound but on for
    // music.
    const std::vector<Case> cases = {
        {1, 1, 3, {"♪ Sound: on", "♫ Music: on", "Graphics quality: High", "HightMark"}},
        {0, 1, 2, {"♪ Sound: off", "♫ Music: on", "Graphics quality: Medium", "MediumMark"}},
        {1, 0, 0, {"♪ Sound: on", "♫ Music: off", "Graphics quality: Low", "LowMark"}},
        // Effects play only at exactly 1; the music is muted only at 0.
        {2, 2, 5, {"♪ Sound: off", "♫ Music: on", "Graphics quality: level 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.music) + " " +
                     std::to_string(c.quality));
        // A new rig for each case, so no stored switch or shown mark carries over.
        Panel p;
        p.t.store().Set("sound_enabled", c.sound);
        p.t.store().Set("music_enabled", c.music);
        p.t.engine().SetQualityLevel(c.quality);
        // This frame runs while the panel is still hidden. The panel must therefore fill itself in
        // during SetActive, or the old captions would be seen for a moment.
        p.t.Frames(1);
        p.root->SetActive(true);
        EXPECT_EQ(p.Shows(), c.shows) << "as it opens, before a frame has run";
    }
}

TEST(SettingsPanel, FollowsEveryChangeWhileItIsOpen) {
    Panel p;
    p.t.store().Set("sound_enabled", 1);
    p.t.store().Set("music_enabled", 1);
    p.root->SetActive(true);
    p.t.Frames(1);
    // The store and the engine are changed directly, not through the panel, so it has to notice by
    // itself within one frame.
    p.t.store().Set("sound_enabled", 0);
    p.t.engine().SetQualityLevel(0);
    p.t.Frames(1);
    EXPECT_EQ(p.Shows(),
              (std::vector<std::string>{"♪ Sound: off", "♫ Music: on", "Graphics quality: Low", "LowMark"}));
    p.t.store().Set("music_enabled", 0);
    // Going from level 0 to 2 must hide LowMark as well as show MediumMark; otherwise the list
    // would have five entries instead of four.
    p.t.engine().SetQualityLevel(2);
    p.t.Frames(1);
    EXPECT_EQ(p.Shows(), (std::vector<std::string>{"♪ Sound: off", "♫ Music: off", "Graphics quality: Medium",
                                                   "MediumMark"}));
}

} // namespace
} // namespace kivrana
