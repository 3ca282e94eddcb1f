/*
 * Checks how the crane's info panel turns numbers into texts, colours and marker places. PanelRig
 * gives the panel all its texts and images and runs one frame; the tests then write its public
 * fields and mostly call one update method directly, so that a result comes from that method
 * alone. The home flag is the exception, since it is worked out during a frame from the three
 * texts.
 */
#include "crane/InfoPanelCrane.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

struct PanelRig {
    PanelRig() {
        GameObject* root = t.Create("Panel");
        panel = root->AddComponent<InfoPanelCrane>();
        auto text = [&](const char* name) {
            return t.Create(name, root->GetTransform())->AddComponent<Text>();
        };
        auto image = [&](const char* name) {
            return t.Create(name, root->GetTransform())->AddComponent<Image>();
        };
        panel->textRotation = text("Rot");
        panel->textPosition1 = text("Pos1");
        panel->textPosition2 = text("Pos2");
        panel->textStartCrane = text("Gear");
        panel->panelCraneIm = image("Back");
        panel->panelCraneRot = image("Dial");
        panel->panelArrowPos1 = image("Marker1");
        panel->panelArrowPos2 = image("Marker2");
        panel->panelCraneImage = image("Icon");
        panel->panelCraneBot = image("Icon2");
        t.Frames(1);
    }
    TestEngine t;
    InfoPanelCrane* panel = nullptr;
};

TEST(InfoPanelCrane, DialTextTruncatesTowardsZeroAndGreensNearZero) {
    struct Case {
        float rotZ;
        const char* text;
        bool green;
    };
    // The text drops the fraction, so -0.9 gives "0" and -37.5 gives "-37". The colour goes by the
    // angle itself and not by the text: 1.0 is still green, while 1.2 also reads "1" but is not.
    for (Case c : {Case{0.9f, "0", true}, Case{-0.9f, "0", true}, Case{1.0f, "1", true},
                   Case{-1.0f, "-1", true}, Case{1.2f, "1", false}, Case{-37.5f, "-37", false}}) {
        SCOPED_TRACE(c.rotZ);
        PanelRig rig;
        rig.panel->rotZ = c.rotZ;
        rig.panel->IndicatorCraneRot();
        EXPECT_EQ(rig.panel->textRotation->text, c.text);
        Color green = Color::FromBytes(0, 255, 2, 255);
        EXPECT_EQ(rig.panel->panelCraneRot->color.g == green.g && rig.panel->panelCraneRot->color.r == 0,
                  c.green);
    }
}

TEST(InfoPanelCrane, CountersClampInMeterAndStandOnePastBetweenFrames) {
    PanelRig rig;
    // Both counters start one outside their range, and InMeter() brings them back: 1721 to 1720
    // and -1 to 0. The two upper ends differ, as the first counter stops at 1670.
    rig.panel->meterArrowPos2 = 1721;
    rig.panel->meterArrowPos1 = -1;
    rig.panel->InMeter();
    EXPECT_EQ(rig.panel->meterArrowPos2, 1720);
    EXPECT_EQ(rig.panel->meterArrowPos1, 0);
    EXPECT_EQ(rig.panel->panelArrowPos1->color.r, 0); // green at zero
    EXPECT_EQ(rig.panel->panelArrowPos2->color.r, 1);
    rig.panel->meterArrowPos1 = 1671;
    rig.panel->InMeter();
    EXPECT_EQ(rig.panel->meterArrowPos1, 1670);
}

TEST(InfoPanelCrane, MarkersArePlacedBeforeTheirClamp) {
    PanelRig rig;
    // The marker is set from the value as it stands and the value is clamped afterwards, so the
    // image shows 220 while the field already holds 208.3227. A check that swaps the two steps
    // would see 208.3227 in both.
    rig.panel->arrowPos1 = 220;
    rig.panel->IndicatorCranePos1();
    EXPECT_FLOAT_EQ(rig.panel->panelArrowPos1->GetTransform()->Position().x, 220);
    EXPECT_FLOAT_EQ(rig.panel->panelArrowPos1->GetTransform()->Position().y, 39.8f);
    EXPECT_FLOAT_EQ(rig.panel->arrowPos1, 208.3227f);
    // The second marker moves along y at a fixed x, the other way round from the first. Its value
    // 10 is drawn as it is and then raised to the lower limit of 23.9.
    rig.panel->arrowPos2 = 10;
    rig.panel->meterArrowPos2 = 5;
    rig.panel->IndicatorCranePos2();
    EXPECT_FLOAT_EQ(rig.panel->panelArrowPos2->GetTransform()->Position().x, 270.78f);
    EXPECT_FLOAT_EQ(rig.panel->panelArrowPos2->GetTransform()->Position().y, 10);
    EXPECT_FLOAT_EQ(rig.panel->arrowPos2, 23.9f);
    EXPECT_EQ(rig.panel->textPosition2->text, "5");
}

TEST(InfoPanelCrane, HomeIndicatorNeedsAllThreeTextsAtZero) {
    PanelRig rig;
    struct Case {
        const char *rot, *pos1, *pos2;
        bool home;
    };
    // An empty text is not the same as "0", so a panel whose texts were never filled in does not
    // count as home.
    for (Case c : {Case{"0", "0", "0", true}, Case{"0", "1", "0", false}, Case{"-1", "0", "0", false},
                   Case{"0", "0", "", false}}) {
        rig.panel->textRotation->text = c.rot;
        rig.panel->textPosition1->text = c.pos1;
        rig.panel->textPosition2->text = c.pos2;
        rig.t.Frames(1);
        EXPECT_EQ(rig.panel->OnOffHoohIndicator_Bool, c.home);
    }
}

TEST(InfoPanelCrane, SwitchesAlternate) {
    PanelRig rig;
    rig.panel->PanelCrane();
    EXPECT_TRUE(rig.panel->textStartCrane->Enabled());
    rig.panel->PanelCrane();
    EXPECT_FALSE(rig.panel->textStartCrane->Enabled());
    EXPECT_FALSE(rig.panel->panelCraneIm->Enabled());
    rig.panel->IconPanelCrane();
    EXPECT_TRUE(rig.panel->panelCraneBot->Enabled());
    rig.panel->IconPanelCrane();
    EXPECT_FALSE(rig.panel->panelCraneImage->Enabled());
    // StartCraneText() takes no argument and swaps the letter at each call, beginning with "D", so
    // the letter shows how often it was called.
    for (const char* letter : {"D", "P", "D"}) {
        rig.panel->StartCraneText();
        EXPECT_EQ(rig.panel->textStartCrane->text, letter);
    }
}

} // namespace
} // namespace kivrana::test
