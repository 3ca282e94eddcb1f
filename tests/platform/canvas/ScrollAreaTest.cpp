#include "platform/canvas/ScrollArea.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"

namespace kivrana {
namespace {

// A 300-high viewport centred at y 360 (210..510) over a 900-high list whose top starts aligned.
class ScrollAreas : public test::CanvasFixture {
protected:
    ScrollAreas() {
        GameObject* view = Element("Levels", 640, 360, 400, 300);
        area = view->AddComponent<ScrollArea>();
        GameObject* list = Element("Content", 640, 60, 400, 900, view);
        area->content = list->GetComponent<RectTransform>();
        item = Element("Level1Button", 640, 480, 380, 60, list);
        item->AddComponent<Button>()->onClick = {Call("level 1")};
        t.Frames(1);
    }
    float ContentTop() const { return area->content->WorldCorners()[2].y; }

    ScrollArea* area = nullptr;
    GameObject* item = nullptr;
};

TEST_F(ScrollAreas, StartsAlignedToTheTopAndStopsAtBothEnds) {
    EXPECT_FLOAT_EQ(ContentTop(), 510);
    struct Step {
        float dy;
        float expectedTop;
    };
    const Step steps[] = {{-50, 510}, {200, 710}, {1000, 1110}, {-250, 860}, {-2000, 510}};
    for (const Step& s : steps) {
        area->ScrollBy({0, s.dy});
        EXPECT_FLOAT_EQ(ContentTop(), s.expectedTop) << "after " << s.dy;
    }
    area->ScrollBy({300, 0});
    EXPECT_FLOAT_EQ(area->content->GetTransform()->Position().x, 640) << "horizontal is off";
}

// The least move that shows the element, kept within the list's ends; an element taller than the
// view shows its top. The elements are placed with the list at its start (top 510, view 210..510).
TEST_F(ScrollAreas, ScrollIntoViewMovesTheListTheLeastThatShowsTheElement) {
    struct Step {
        const char* name;
        float y, height; // with the list at its start
        float expectedTop;
    };
    const Step steps[] = {{"Shown", 480, 60, 510},
                          {"Below", 100, 60, 650},
                          {"Last", -360, 60, 1110},
                          {"BackUp", 480, 60, 510},
                          {"Taller", 0, 400, 820}};
    std::vector<RectTransform*> elements;
    for (const Step& s : steps) {
        elements.push_back(Element(s.name, 640, s.y, 380, s.height, area->content->GetGameObject())
                               ->GetComponent<RectTransform>());
    }
    for (size_t i = 0; i < std::size(steps); ++i) {
        area->ScrollIntoView(*elements[i]);
        EXPECT_FLOAT_EQ(ContentTop(), steps[i].expectedTop) << steps[i].name;
    }
}

TEST_F(ScrollAreas, DragScrollsInsteadOfClickingAndWheelScrolls) {
    canvas->PointerDown(1, 0, {640, 480});
    canvas->PointerMove(1, {640, 500});
    canvas->PointerMove(1, {640, 580});
    canvas->PointerUp(1, 0, {640, 580});
    t.Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 610);
    EXPECT_TRUE(calls->marks.empty()) << "a drag is no click";

    canvas->Wheel({640, 360}, 2); // up: back towards the start
    t.Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(), 530);

    // A small wobble under the threshold still clicks the item where it now is.
    float y = item->GetTransform()->Position().y;
    canvas->PointerDown(1, 0, {640, y});
    canvas->PointerMove(1, {643, y + 4});
    canvas->PointerUp(1, 0, {643, y + 4});
    t.Frames(1);
    EXPECT_EQ(calls->marks, std::vector<std::string>{"level 1"});
}

TEST_F(ScrollAreas, TheWheelOverTheListIsTheListsNotTheView) {
    EXPECT_TRUE(canvas->Scrolls({640, 480})) << "over a button of the list";
    EXPECT_TRUE(canvas->Scrolls({500, 300}));
    EXPECT_FALSE(canvas->Scrolls({640, 600})) << "list content scrolled out of the viewport";
    EXPECT_FALSE(canvas->Scrolls({100, 100}));
}

TEST_F(ScrollAreas, ContentOutsideTheViewportTakesNoTaps) {
    area->ScrollBy({0, 200}); // the item moves to 680, above the viewport's top at 510
    EXPECT_EQ(CanvasModule::HitTest({640, 680}), nullptr);
    Tap(1, {640, 680});
    EXPECT_TRUE(calls->marks.empty());
}

} // namespace
} // namespace kivrana
