/*
 * Places elements on a headless canvas and checks what lies under a point: the topmost element,
 * the handler that gets its taps, and whether the UI covers the 3D view there. HitTest answers
 * from the current scene, so those tests change an object and ask again without running a frame.
 * Taps go through the canvas module and a frame, after which the bound calls stand in the
 * fixture's log. Elements are given by centre and full size: one at 400 that is 400 wide spans 200
 * to 600.
 */
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/core/Register.h"

namespace kivrana {

// Makes the log reachable by name: bound calls and JSON scenes refer to it by the strings
// "CanvasCallLog" and "Mark", so a rename has to change those too.
KIVRANA_COMPONENT(CanvasCallLog) {
    KV_OP(Mark);
}

namespace {

using test::CanvasFixture;

// A miss becomes "", which lets the tables state it like any other result; the elements under test
// therefore need non-empty names.
std::string NameAt(Vector2 p) {
    GameObject* hit = CanvasModule::HitTest(p);
    return hit ? hit->Name() : "";
}

TEST_F(CanvasFixture, HitTestPicksTheTopmostShownTarget) {
    // Back (left, wide), Front overlaps its right half, Child sits inside Front; Hidden and
    // PassThrough lie on top of everything but must not catch anything.
    Element("Back", 400, 300, 400, 200);
    GameObject* front = Element("Front", 550, 300, 200, 200);
    Element("Child", 550, 300, 50, 50, front);
    Element("Hidden", 400, 300, 400, 200)->SetActive(false);
    Element("PassThrough", 400, 300, 400, 200)->GetComponent<Image>()->raycastTarget = false;
    // A bar 200 wide and 20 high, turned a quarter, covers x 990..1010 and y 200..400. The point
    // (1000, 380) is inside only if the rotation counts, and (1080, 300) only if it is ignored.
    GameObject* turned = Element("Turned", 1000, 300, 200, 20);
    turned->GetTransform()->SetEulerAngles({0, 0, 90});

    struct Case {
        Vector2 at;
        const char* expected;
    };
    // Back spans x 200..600 and Front 450..650, both y 200..400. So (640, 390) is on Front beyond
    // Back's edge, (660, 300) is 10 past Front, and (201, 201) is just inside Back's corner.
    const Case cases[] = {
        {{250, 300}, "Back"},    {{500, 300}, "Front"}, {{550, 300}, "Child"},
        {{640, 390}, "Front"},   {{660, 300}, ""},      {{400, 450}, ""},
        {{1000, 380}, "Turned"}, {{1080, 300}, ""},     {{201, 201}, "Back"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameAt(c.at), c.expected) << "at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(CanvasFixture, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
    GameObject* over = t.Create("Overlay");
    // The overlay and its element are created before OnBase, so creation order alone would put
    // OnBase on top.
    over->AddComponent<Canvas>()->sortOrder = 10;
    Element("OnOverlay", 640, 360, 100, 100, over);
    Element("OnBase", 640, 360, 100, 100);
    EXPECT_EQ(NameAt({640, 360}), "OnOverlay");

    // Layers are taken away one by one: first by deactivating the object, then by disabling just
    // the Canvas component while its object stays active.
    over->SetActive(false);
    EXPECT_EQ(NameAt({640, 360}), "OnBase");
    root->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(NameAt({640, 360}), "") << "elements of a disabled canvas take no taps";
}

TEST_F(CanvasFixture, EqualSortOrdersStackInHierarchyOrderWhateverTheirEnablingOrder) {
    GameObject* second = t.Create("SecondCanvas");
    second->AddComponent<Canvas>();
    Element("OnSecond", 640, 360, 100, 100, second);
    Element("OnFirst", 640, 360, 100, 100);
    GameObject* nested = t.Create("Nested", root->GetTransform());
    // If this order counted, -5 would put OnNested below OnFirst. It is ignored, and OnNested wins
    // over OnFirst by coming later under the same root.
    nested->AddComponent<Canvas>()->sortOrder = -5;
    Element("OnNested", 640, 360, 100, 100, nested);
    EXPECT_EQ(NameAt({640, 360}), "OnSecond");

    root->SetActive(false);
    root->SetActive(true); // enabled last now, still first in the hierarchy
    EXPECT_EQ(NameAt({640, 360}), "OnSecond");
    second->SetActive(false);
    EXPECT_EQ(NameAt({640, 360}), "OnNested") << "a canvas inside a canvas draws with its parent";
}

// A dialog's own canvas inside the scene's base canvas, under a panel canvas of a higher order:
// without overriding the sorting it sits under the panels, with it over them, wherever it is placed.
TEST_F(CanvasFixture, ANestedCanvasThatOverridesTheSortingIsALayerOfItsOwn) {
    GameObject* panels = t.Create("Panels");
    panels->AddComponent<Canvas>()->sortOrder = 10;
    Element("PanelButton", 640, 360, 100, 100, panels);
    GameObject* dialog = t.Create("Dialog", root->GetTransform());
    Canvas* own = dialog->AddComponent<Canvas>();
    // Has no effect until overrideSorting is set: the dialog still sorts with the base canvas,
    // below the panels' 10.
    own->sortOrder = 30;
    Element("Backdrop", 640, 360, 1280, 720, dialog);
    EXPECT_EQ(NameAt({640, 360}), "PanelButton");

    own->overrideSorting = true;
    EXPECT_EQ(NameAt({640, 360}), "Backdrop");
    // PanelButton covers x 590..690 and y 310..410, so this corner is reached by the full-screen
    // backdrop alone, whichever layer is on top.
    EXPECT_EQ(NameAt({100, 100}), "Backdrop");
    own->sortOrder = 5;
    EXPECT_EQ(NameAt({640, 360}), "PanelButton") << "its own order, not its parent's";
    EXPECT_EQ(NameAt({100, 100}), "Backdrop");
    // Overriding changes the layering, not the parentage: an inactive ancestor still hides the
    // dialog.
    root->SetActive(false);
    EXPECT_EQ(NameAt({100, 100}), "") << "hidden with the object it is placed in";
}

TEST_F(CanvasFixture, TapOnALabelReachesTheButtonUnderIt) {
    GameObject* button = Element("PlayButton", 640, 360, 200, 80);
    button->AddComponent<Button>()->onClick = {Call("play")};
    GameObject* label = t.Create("Label", button->GetTransform());
    label->GetTransform()->SetPosition({640, 360, 0});
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "Play";
    GameObject* icon = Element("Icon", 700, 360, 30, 30, button);

    Tap(1, {640, 360});
    Tap(1, {700, 360});
    EXPECT_EQ(calls->marks, (std::vector<std::string>{"play", "play"}))
        << "label and icon both pass the tap up";
    // HitTest names the element actually under the point, while HandlerAt goes on up from it to
    // the ancestor that handles the pointer. The icon spans x 685..715, inside the button's
    // 540..740.
    EXPECT_EQ(CanvasModule::HandlerAt({700, 360}), button);
    EXPECT_EQ(CanvasModule::HitTest({700, 360}), icon);
}

TEST_F(CanvasFixture, ClickNeedsPrimaryButtonAndReleaseOverTheSameButton) {
    GameObject* a = Element("A", 300, 300, 100, 100);
    a->AddComponent<Button>()->onClick = {Call("a")};
    GameObject* b = Element("B", 600, 300, 100, 100);
    b->AddComponent<Button>()->onClick = {Call("b")};

    Tap(1, {300, 300}, 1); // right mouse button
    // The press belongs to A and the release lands on B, so neither gets a click. The log is
    // checked once for this and the right-button tap.
    canvas->PointerDown(1, 0, {300, 300});
    canvas->PointerUp(1, 0, {600, 300}); // slid onto B
    t.Frames(1);
    EXPECT_TRUE(calls->marks.empty());

    // A tap on A now leaves no mark, and B's tap with another pointer still does, so the single
    // "b" rules out a canvas that has stopped clicking altogether.
    a->GetComponent<Button>()->interactable = false;
    Tap(1, {300, 300});
    Tap(2, {600, 300});
    EXPECT_EQ(calls->marks, std::vector<std::string>{"b"});
}

TEST_F(CanvasFixture, ButtonLooksPressedOnlyWhileHeld) {
    GameObject* a = Element("A", 300, 300, 100, 100);
    auto* button = a->AddComponent<Button>();
    canvas->PointerDown(3, 0, {300, 300});
    t.Frames(1);
    EXPECT_TRUE(button->IsPressed());
    // The release comes far outside A's 250..350, yet it has to reach A, since the pointer pressed
    // it there; otherwise the button would stay down.
    canvas->PointerMove(3, {900, 600});
    canvas->PointerUp(3, 0, {900, 600});
    t.Frames(1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(CanvasFixture, HiddenObjectsTakeNoEventsFromTheirArea) {
    GameObject* panel = Element("Panel", 640, 360, 400, 400);
    GameObject* inner = Element("Inner", 640, 360, 100, 100, panel);
    inner->AddComponent<Button>()->onClick = {Call("inner")};
    // Inner stays active itself; it is hidden through its parent, which must silence it just the
    // same.
    panel->SetActive(false);
    Tap(1, {640, 360});
    EXPECT_TRUE(calls->marks.empty());
    EXPECT_EQ(CanvasModule::HitTest({640, 360}), nullptr);
}

// What hides the 3D view from a press: anything shown that takes taps or draws, a panel that lets
// taps through included; an invisible image, hidden parts and bare groups do not.
TEST_F(CanvasFixture, TheUiCoversTheViewWhereItDrawsOrTakesTaps) {
    Element("Panel", 300, 300, 200, 200)->GetComponent<Image>()->raycastTarget = false;
    auto* clear = Element("Clear", 700, 300, 200, 200)->GetComponent<Image>();
    clear->color.a = 0;
    // Both reasons to cover have to go: with alpha 0 it draws nothing, and without raycastTarget
    // it takes no taps.
    clear->raycastTarget = false;
    GameObject* label = t.Create("Label", root->GetTransform());
    label->GetTransform()->SetPosition({700, 300, 0});
    // The label shares Clear's centre but is much smaller, so (700, 380) tests Clear by itself and
    // (700, 300) tests the label.
    label->AddComponent<RectTransform>()->width = 50;
    label->AddComponent<Text>()->raycastTarget = true;
    Element("Gone", 1000, 300, 200, 200)->SetActive(false);
    GameObject* group = t.Create("Group", root->GetTransform());
    group->GetTransform()->SetPosition({640, 650, 0});
    // As wide as the screen but with neither Image nor Text, so its rectangle alone must not
    // count.
    group->AddComponent<RectTransform>()->width = 1280;
    struct Case {
        Vector2 at;
        bool covered;
    };
    const Case cases[] = {{{300, 300}, true},
                          {{700, 380}, false},
                          {{700, 300}, true},
                          {{1000, 300}, false},
                          {{640, 650}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(canvas->Covers(c.at), c.covered) << "at " << c.at.x << ", " << c.at.y;
        // There is no ScrollArea here, so even a covered point must not claim the wheel.
        EXPECT_FALSE(canvas->Scrolls(c.at));
    }
}

} // namespace
} // namespace kivrana
