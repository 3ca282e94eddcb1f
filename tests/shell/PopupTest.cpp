/*
 * Checks how a popup host opens popups from template paths, hands them to a callback, counts them
 * and takes them away again. Closing has two stages: the host stops counting the popup at once,
 * while its object lives on until the close animation ends. The host also switches a dim and a
 * clear backdrop to match the popups that are open.
 */
#include "platform/canvas/Animator.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shell/AlertPopup.h"
#include "shell/PopupScene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kivrana {
namespace {

TEST(Popup, OpensByPathSetsItsTextsAndGoesAfterItsCloseAnimation) {
    test::TestEngine t;
    auto* host = t.Create("PopupScene")->AddComponent<PopupScene>();
    int opened = 0;
    host->OpenPopup(
        "Popups/AlertPopup",
        [&](Popup& p) {
            ++opened;
            auto& alert = dynamic_cast<AlertPopup&>(p);
            alert.SetTitle("Reward");
            alert.SetText("You earned 100 coins!");
        },
        false);
    // No frame has run yet, so the callback is called inside OpenPopup itself.
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(host->OpenCount(), 1u);
    GameObject* popup = GameObject::Find("AlertPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTransform()->Parent(), host->GetTransform());
    EXPECT_EQ(GameObject::Find("AlertTitle")->GetComponent<Text>()->text, "Reward");
    EXPECT_EQ(GameObject::Find("AlertText")->GetComponent<Text>()->text, "You earned 100 coins!");

    // The Ref turns false once the object is destroyed; the plain pointer can't tell, and may be
    // used only while the Ref holds.
    Ref<GameObject> ref(popup);
    popup->GetComponent<AlertPopup>()->OnButtonPressed();
    EXPECT_EQ(host->OpenCount(), 0u);
    EXPECT_TRUE(popup->GetComponent<Animator>()->IsPlaying());
    t.Frames(2);
    EXPECT_TRUE(ref); // still closing
    t.RunFor(popup->GetComponent<Animator>()->CloseLength() + 0.05);
    EXPECT_FALSE(ref);
}

TEST(Popup, WithoutAnimatorItGoesAtOnceAndAMissingTemplateOpensNothing) {
    test::TestEngine t;
    auto* host = t.Create("PopupScene")->AddComponent<PopupScene>();
    host->OpenPopup("Popups/AlertPopup", nullptr, true);
    GameObject* popup = GameObject::Find("AlertPopup");
    ASSERT_NE(popup, nullptr);
    Destroy(popup->GetComponent<Animator>());
    // One frame lets the Animator's removal take effect before the popup is closed.
    t.Frames(1);
    Ref<GameObject> ref(popup);
    popup->GetComponent<AlertPopup>()->OnCloseButtonPressed();
    t.Frames(1);
    EXPECT_FALSE(ref);

    bool called = false;
    host->OpenPopup(
        "Popups/NoSuchPopup", [&](Popup&) { called = true; }, false);
    EXPECT_FALSE(called);
    EXPECT_EQ(host->OpenCount(), 0u);
}

// A popup is modal whether it darkens the scene or not: the clear backdrop stays while any popup is
// open, the dim only while a darkened one is.
TEST(Popup, TheBackdropTakesTheTapsWhileAnyPopupIsOpenAndTheDimWhileADarkenedOneIs) {
    test::TestEngine t;
    auto* host = t.Create("PopupScene")->AddComponent<PopupScene>();
    GameObject* dim = t.Create("PopupDim");
    GameObject* backdrop = t.Create("PopupBackdrop");
    // Both start hidden, so a shown one must come from the host's own switching.
    dim->SetActive(false);
    backdrop->SetActive(false);
    host->dim = dim;
    host->backdrop = backdrop;
    std::vector<Popup*> open;
    // Keeps the popups in opening order, so open[0] is the reward popup and open[1] the darkened
    // one; the steps look them up when they run, not when the table is built.
    auto keep = [&](Popup& p) { open.push_back(&p); };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool dimShown, backdropShown;
    };
    const Step steps[] = {
        {"a reward popup", [&] { host->OpenPopup("Popups/AlertPopup", keep, false); }, false, true},
        {"a darkened one over it", [&] { host->OpenPopup("Popups/AlertPopup", keep, true); }, true, true},
        {"the darkened one closed", [&] { open[1]->Close(); }, false, true},
        {"the last one closed", [&] { open[0]->Close(); }, false, false},
    };
    for (const Step& s : steps) {
        // No frames run between the steps, so the host must switch both objects within OpenPopup
        // and Close.
        s.act();
        EXPECT_EQ(dim->ActiveSelf(), s.dimShown) << s.what;
        EXPECT_EQ(backdrop->ActiveSelf(), s.backdropShown) << s.what;
    }
}

} // namespace
} // namespace kivrana
