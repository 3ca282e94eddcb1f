/*
 * Sets up small canvas scenes, builds their draw list and checks the items in it: their order,
 * corners, colours, clipping and text. The list is a snapshot, so after an input, an animation
 * step or a field change the tests call BuildCanvasDrawList again before they look. Names gives
 * the order as plain strings and ItemOf finds one object's item. Frames must run between a trigger
 * and the rebuild for an animation to show.
 */
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/Animator.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollArea.h"
#include "platform/canvas/Text.h"

#include <cmath>

namespace kivrana {
namespace {

using test::CanvasFixture;

// An object with both an image and a text gives two items, so the text one is marked to tell them
// apart.
std::vector<std::string> Names(const CanvasDrawList& list) {
    std::vector<std::string> names;
    for (const auto& item : list.items) {
        names.push_back(item.object->Name() + (item.kind == CanvasDrawItem::Kind::Text ? ":text" : ""));
    }
    return names;
}

// Returns the first item of that name, which for an object with a box and a text is the box. The
// reference points into the list, so look the item up again after a rebuild. A missing name fails
// the test but still returns an empty item, so the caller can go on.
const CanvasDrawItem& ItemOf(const CanvasDrawList& list, const std::string& name) {
    for (const auto& item : list.items) {
        if (item.object->Name() == name) {
            return item;
        }
    }
    static CanvasDrawItem none;
    ADD_FAILURE() << "no item for " << name;
    return none;
}

TEST_F(CanvasFixture, DrawOrderIsSortOrderThenHierarchyAndSkipsHidden) {
    GameObject* top = t.Create("Top");
    // Top is created before the other elements, yet its popup must come last because of this
    // order.
    top->AddComponent<Canvas>()->sortOrder = 5;
    Element("Popup", 640, 360, 300, 200, top);
    GameObject* panel = Element("Panel", 640, 100, 1280, 200);
    Element("Gone", 100, 100, 50, 50, panel)->SetActive(false);
    GameObject* label = Element("Coins", 100, 680, 200, 40, panel);
    label->AddComponent<Text>()->text = "1250";
    Element("After", 200, 100, 50, 50);
    GameObject* off = Element("Disabled", 200, 100, 50, 50);
    // Only the image is switched off here and the object stays active, unlike Gone above, which is
    // hidden as a whole. Neither may leave an item.
    off->GetComponent<Image>()->SetEnabled(false);

    CanvasDrawList list;
    BuildCanvasDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Panel", "Coins", "Coins:text", "After", "Popup"}));
    // The box item carries no text of its own. The string sits in the item after it, at index 2.
    EXPECT_EQ(ItemOf(list, "Coins").text, "");
    EXPECT_EQ(list.items[2].text, "1250");
}

// A popup's own canvas that overrides the sorting draws after the panel canvas above its parent's,
// and still fades with the popup's closing animation and stays clipped to the scroll area it is in.
TEST_F(CanvasFixture, ANestedCanvasOfItsOwnOrderKeepsTheFadeAndClipAboveIt) {
    GameObject* panels = t.Create("Panels");
    panels->AddComponent<Canvas>()->sortOrder = 10;
    Element("Panel", 640, 360, 100, 100, panels);
    GameObject* view = Element("View", 640, 360, 400, 200);
    GameObject* content = Element("Content", 640, 360, 400, 200, view);
    view->AddComponent<ScrollArea>()->content = content->GetComponent<RectTransform>();
    GameObject* popup = Element("Popup", 640, 360, 300, 150, content);
    Animator* animator = popup->AddComponent<Animator>();
    GameObject* layer = t.Create("PopupLayer", popup->GetTransform());
    Canvas* own = layer->AddComponent<Canvas>();
    // Order 40 puts the layer above Panels at 10, while the popup around it stays on the fixture's
    // canvas and draws before both.
    own->sortOrder = 40;
    own->overrideSorting = true;
    Element("PopupText", 640, 360, 280, 40, layer);

    CanvasDrawList list;
    BuildCanvasDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"View", "Content", "Popup", "Panel", "PopupText"}));
    const CanvasDrawItem& text = ItemOf(list, "PopupText");
    EXPECT_TRUE(text.clipped);
    // The view is 400 by 200 around (640, 360), so its left edge is 640 - 200 = 440 and its top is
    // 360 + 100 = 460.
    EXPECT_FLOAT_EQ(text.clipMin.x, 440);
    EXPECT_FLOAT_EQ(text.clipMax.y, 460);

    animator->SetTrigger("Close");
    t.Frames(3);
    BuildCanvasDrawList(list);
    EXPECT_LT(ItemOf(list, "PopupText").color.a, 1.0f);
    // The text sits on its own canvas and has no animator, so an equal alpha shows that the
    // popup's fade reached it.
    EXPECT_FLOAT_EQ(ItemOf(list, "PopupText").color.a, ItemOf(list, "Popup").color.a);
}

TEST_F(CanvasFixture, ItemsCarryTurnedScaledCornersAndPartialFill) {
    GameObject* dial = Element("Dial", 400, 300, 100, 20);
    dial->GetTransform()->SetEulerAngles({0, 0, 90});
    dial->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* bar = Element("Bar", 640, 100, 400, 20);
    bar->GetComponent<Image>()->fillAmount = 0.25f;

    CanvasDrawList list;
    BuildCanvasDrawList(list);
    const CanvasDrawItem& d = ItemOf(list, "Dial");
    EXPECT_NEAR(d.rotation, 90, 1e-3);
    EXPECT_NEAR(d.width, 200, 1e-3);
    EXPECT_NEAR(d.height, 40, 1e-3);
    // Scaled by 2 the dial is 200 by 40, so its bottom-left corner lies at (-100, -20) from the
    // centre. A quarter turn takes (x, y) to (-y, x), here (20, -100), and adding the centre (400,
    // 300) gives (420, 200).
    EXPECT_NEAR(d.corners[0].x, 420, 1e-3); // bottom-left turned to the lower right
    EXPECT_NEAR(d.corners[0].y, 200, 1e-3);
    EXPECT_NEAR(d.center.x, 400, 1e-3);

    const CanvasDrawItem& b = ItemOf(list, "Bar");
    // The full bar runs from 440 to 840. A quarter of its 400 units is 100, so the right edge
    // moves in to 540.
    EXPECT_NEAR(b.corners[0].x, 440, 1e-3) << "the left edge stays";
    EXPECT_NEAR(b.corners[1].x, 540, 1e-3);
}

TEST_F(CanvasFixture, ColoursShowPressedHeldDisabledAndClosingStates) {
    // A middle grey leaves room both to darken and to lighten. At full white the held button could
    // not be seen to light up.
    const Color base{0.5f, 0.5f, 0.5f, 1};
    GameObject* push = Element("Push", 200, 200, 100, 100);
    push->AddComponent<Button>();
    GameObject* hold = Element("Hold", 400, 200, 100, 100);
    hold->AddComponent<HoldButton>();
    GameObject* off = Element("Off", 600, 200, 100, 100);
    off->AddComponent<Button>()->interactable = false;
    GameObject* popup = Element("Popup", 800, 400, 300, 200);
    auto* animator = popup->AddComponent<Animator>();
    Element("PopupText", 800, 400, 200, 40, popup);
    for (GameObject* o : {push, hold, off, popup}) {
        o->GetComponent<Image>()->color = base;
    }

    // Two pointer ids, so that both buttons are down at once when the list is built.
    canvas->PointerDown(1, 0, {200, 200});
    canvas->PointerDown(2, 0, {400, 200});
    animator->SetTrigger("Close");
    t.Frames(1);
    CanvasDrawList list;
    BuildCanvasDrawList(list);
    EXPECT_LT(ItemOf(list, "Push").color.r, base.r) << "pressed is darker";
    EXPECT_GT(ItemOf(list, "Hold").color.r, base.r) << "held is lit";
    EXPECT_LT(ItemOf(list, "Off").color.a, 1.0f) << "disabled is faded";
    EXPECT_LT(ItemOf(list, "Popup").color.a, 1.0f);
    EXPECT_LT(ItemOf(list, "PopupText").width, 200.0f) << "children shrink with a closing parent";

    // One frame of the closing has already run, so a further full length takes it past its end.
    // The popup and its text then drop out of the list altogether.
    t.RunFor(animator->CloseLength());
    EXPECT_FALSE(animator->IsPlaying());
    BuildCanvasDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Push", "Hold", "Off"}))
        << "a closed popup draws nothing";
}

TEST_F(CanvasFixture, PressedPulseShrinksAndReturns) {
    GameObject* b = Element("Pulse", 640, 360, 200, 100);
    auto* animator = b->AddComponent<Animator>();
    animator->SetTrigger("Pressed");
    t.RunFor(animator->pressDuration / 2);
    CanvasDrawList list;
    BuildCanvasDrawList(list);
    EXPECT_LT(ItemOf(list, "Pulse").width, 200.0f);
    EXPECT_NEAR(ItemOf(list, "Pulse").center.x, 640, 1e-3) << "the pulse is about the pivot";
    // Half a duration has passed, so a whole one more ends at one and a half, well after the pulse
    // is over.
    t.RunFor(animator->pressDuration);
    BuildCanvasDrawList(list);
    EXPECT_NEAR(ItemOf(list, "Pulse").width, 200.0f, 1e-3);
    EXPECT_EQ(animator->TriggerCount("Pressed"), 1);
}

TEST_F(CanvasFixture, FocusedInputFieldShowsCaretAfterItsText) {
    GameObject* o = Element("userMail", 640, 360, 400, 50);
    auto* field = o->AddComponent<InputField>();
    field->placeholder = "Mail";
    CanvasDrawList list;
    BuildCanvasDrawList(list);
    // Item 0 is the field's box and item 1 its text. While the field is empty the placeholder
    // stands in as that text.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].text, "Mail");
    EXPECT_FALSE(list.items[1].showCaret);

    field->Focus();
    field->OnTextInput("ab");
    // The caret blinks, so a single frame could fall in its dark phase. It is enough that one of
    // the 60 frames shows it, at index 2, behind both letters.
    bool caretSeen = false;
    for (int frame = 0; frame < 60; ++frame) {
        t.Frames(1);
        BuildCanvasDrawList(list);
        EXPECT_EQ(list.items[1].text, "ab");
        caretSeen |= list.items[1].showCaret && list.items[1].caretIndex == 2;
    }
    EXPECT_TRUE(caretSeen);
}

// The field's text box is the field shrunk by its padding on every side, whatever its pivot, and
// is marked as kept inside; labels keep their whole rectangle.
TEST_F(CanvasFixture, AnInputFieldsTextSitsInsideItsPadding) {
    // The pivot shifts where the box lies, so the corners are compared with the box's own and not
    // with fixed positions. With a padding of 12 the size is 400 - 24 = 376 by 120 - 24 = 96 for
    // each pivot.
    struct Case {
        float pivotX, pivotY;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pivotX) + ", " + std::to_string(c.pivotY));
        GameObject* o = Element("userMessage", 640, 360, 400, 120);
        o->GetComponent<RectTransform>()->pivotX = c.pivotX;
        o->GetComponent<RectTransform>()->pivotY = c.pivotY;
        auto* field = o->AddComponent<InputField>();
        field->padding = 12;
        field->text = "a message";
        CanvasDrawList list;
        BuildCanvasDrawList(list);
        ASSERT_EQ(list.items.size(), 2u);
        const CanvasDrawItem& box = list.items[0];
        const CanvasDrawItem& text = list.items[1];
        EXPECT_NEAR(text.width, 376, 1e-3);
        EXPECT_NEAR(text.height, 96, 1e-3);
        EXPECT_NEAR(text.corners[0].x, box.corners[0].x + 12, 1e-3);
        EXPECT_NEAR(text.corners[0].y, box.corners[0].y + 12, 1e-3);
        // Corner 2 is the top-right one, opposite corner 0, so here the padding is taken off
        // instead of added.
        EXPECT_NEAR(text.corners[2].x, box.corners[2].x - 12, 1e-3);
        EXPECT_NEAR(text.corners[2].y, box.corners[2].y - 12, 1e-3);
        EXPECT_TRUE(text.inside);
        EXPECT_FALSE(text.editing);
        field->Focus();
        BuildCanvasDrawList(list);
        EXPECT_TRUE(list.items[1].editing) << "the caret's line stays in view even while it blinks off";
        // The field has to be gone before the next pass, which again expects exactly two items in
        // the list.
        t.engine().Destroy(o);
        t.Frames(1);
    }
    Element("Label", 640, 360, 400, 120)->AddComponent<Text>()->text = "label";
    CanvasDrawList list;
    BuildCanvasDrawList(list);
    // The label was added last and its text follows its box, so it is the final item in the list.
    ASSERT_EQ(list.items.back().kind, CanvasDrawItem::Kind::Text);
    EXPECT_NEAR(list.items.back().width, 400, 1e-3);
    EXPECT_FALSE(list.items.back().inside);
}

} // namespace
} // namespace kivrana
