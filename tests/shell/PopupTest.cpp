#include "platform/canvas/Animator.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shell/AlertPopup.h"
#include "shell/PopupScene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(host->OpenCount(), 1u);
    GameObject* popup = GameObject::Find("AlertPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTransform()->Parent(), host->GetTransform());
    EXPECT_EQ(GameObject::Find("AlertTitle")->GetComponent<Text>()->text, "Reward");
    EXPECT_EQ(GameObject::Find("AlertText")->GetComponent<Text>()->text, "You earned 100 coins!");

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

} // namespace
} // namespace kivrana
