// Scripted clicks, presses and releases take the player's path: a pointer at the centre of the
// element's rectangle, through the pointer lock and hit testing.

#include "app/ScriptedInput.h"
#include "platform/canvas/AnalogStick.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollArea.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kivrana::test {
namespace {

// A canvas with two buttons, a hold button and an overlay that can cover them.
struct Screen {
    // Lays the elements out on a screen of 1280 by 720 with y upwards. They are drawn in the order
    // they are created, so Cover, made last, lies over all the others once a test switches it on.
    // Play is centred on its position and spans 100 to 300 by 260 to 340.
    Screen() {
        te.engine().AddModule(std::make_unique<CanvasModule>());
        canvas = te.Create("Canvas");
        canvas->AddComponent<Canvas>();
        play = Clickable("Play", {200, 300}, 200, 80);
        // Its pivot is its bottom left corner: the centre lies up and right of its position.
        quit = Clickable("Quit", {600, 300}, 200, 80);
        quit->GetComponent<RectTransform>()->pivotX = 0;
        quit->GetComponent<RectTransform>()->pivotY = 0;
        // Comes on top of the listener from Clickable, so one click on Quit both adds its name to
        // the record and raises the count.
        quit->GetComponent<Button>()->AddListener([this] { ++quits; });
        GameObject* hold = Element("Boom", {1000, 300}, 100, 100);
        auto* button = hold->AddComponent<HoldButton>();
        boom = button;
        // Centred on the screen and as large as the screen, so no point is left uncovered.
        cover = Element("Cover", {640, 360}, 1280, 720);
        cover->SetActive(false);
    }

    // Positions are given in screen coordinates even for an element with a parent, and no parent
    // means the canvas. Cover consists of nothing more than what is added here, and it still takes
    // the pointer.
    GameObject* Element(const std::string& name, Vector2 at, float w, float h, Transform* parent = nullptr) {
        GameObject* o = te.Create(name, parent ? parent : canvas->GetTransform());
        o->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* rect = o->AddComponent<RectTransform>();
        rect->width = w;
        rect->height = h;
        o->AddComponent<Image>();
        return o;
    }
    GameObject* Clickable(const std::string& name, Vector2 at, float w, float h,
                          Transform* parent = nullptr) {
        GameObject* o = Element(name, at, w, h, parent);
        // Writes the name and a space, so the record shows the order of the clicks as well as
        // their number. The name is captured by value because the listener outlives this call.
        o->AddComponent<Button>()->AddListener([this, name] { clicked += name + " "; });
        return o;
    }

    // Returns nothing because ASSERT_TRUE can be used only in a void function; the playing is left
    // to RunTo.
    void Load(const std::string& events) {
        std::string error;
        script = ScriptedInput::FromText("{\"events\": [" + events + "]}", "s.json", &error);
        ASSERT_TRUE(script) << error;
        script->Attach(te.engine());
    }
    // Plays the timeline up to a time; the failure message, or "".
    std::string RunTo(double t) {
        // The time is a point on the timeline, not a length, so calling with 0.25 and then 1 plays
        // on from where the first call stopped. The small tolerance avoids an extra frame when the
        // summed steps end a hair below the target. A failure ends the loop at once.
        while (te.engine().GetClock().realTime + 1e-9 < t && te.engine().FailureMessage().empty()) {
            te.engine().Frame();
        }
        return te.engine().FailureMessage();
    }
    std::string Run(const std::string& events) {
        Load(events);
        return RunTo(2);
    }

    // Declared first and so destroyed last, which lets the script go before the engine it is
    // attached to.
    TestEngine te;
    GameObject* canvas = nullptr;
    GameObject* play = nullptr;
    GameObject* quit = nullptr;
    GameObject* cover = nullptr;
    HoldButton* boom = nullptr;
    std::unique_ptr<ScriptedInput> script;
    std::string clicked;
    int quits = 0;
};

// A bad script is refused before the run with one short line naming the JSON path.
TEST(ScriptedInputText, RefusesABadScriptWithThePath) {
    std::string manyZeros;
    // Builds a list of a hundred thousand wrong entries, which must yield one message about the
    // list and not one for each entry.
    for (int i = 0; i < 100000; ++i) {
        manyZeros += "0,";
    }
    // Two rows have numbers that are too large in different ways: 1e400 does not fit a double and
    // fails as a number, while 1e39 does fit but exceeds the largest float, about 3.4e38, and is
    // refused as a mouse value.
    struct Case {
        std::string text;
        std::string expect;
    } cases[] = {
        {R"({"events": [)", "input s.json: malformed JSON: parse error at line 1"},
        {R"({"events": [{"t": 1e400, "click": "Play"}]})", "input s.json: /events/0/t: number out of range"},
        {R"({"events": [{"t": -1, "click": "Play"}]})", "/events/0: expected an event with a time"},
        {R"({"events": [{"t": 0, "axis": {"Vertical": 2}}]})",
         "/events/0/axis/Vertical: expected a number from -1 to 1"},
        {R"({"events": [{"t": 0, "mouse": {"dx": 1e39}}]})", "/events/0/mouse/dx: expected dx, dy or scroll"},
        {R"({"events": [{"t": 0, "key_down": "Hyper"}]})", "/events/0/key_down: unknown key \"Hyper\""},
        {R"({"events": [{"t": 0, "drag": "Stick"}]})", "/events/0/drag: expected {\"name\""},
        {R"({"events": [{"t": 0, "drag": {"name": "Stick", "dz": 1}}]})",
         "/events/0/drag/dz: expected name, dx or dy"},
        // Far deeper than the limit: refused at the limit, never walked to the bottom.
        {R"({"events": [{"t": 0, "key_down": )" + std::string(65000, '[') + std::string(65000, ']') + "}]}",
         "/events/0/key_down/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {R"({"events": [{"t": 0, "key_down": [)" + manyZeros + "0]}]}",
         "/events/0/key_down: expected a key name"},
        {R"({"events": [{"t": 0, "key_down": ")" + std::string(100000, 'K') + R"("}]})",
         "/events/0/key_down: unknown key \"KKKKKKKK"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::FromText(c.text, "s.json", &error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error.substr(0, 400);
        // Holds for the key name of 100000 letters too, so the message must quote just the start
        // of a long value.
        EXPECT_LT(error.size(), 600u) << error.substr(0, 400);
    }
}

TEST(ScriptedPath, AClickLandsAtTheCentreOfTheElementsRectangle) {
    Screen s;
    // Quit stands at 600,300, which is the very corner of its rectangle, so the pointer has to go
    // to 700,340 instead.
    EXPECT_EQ(s.Run(R"({"t": 0.1, "click": "Play"}, {"t": 0.2, "click": "Quit"})"), "");
    EXPECT_EQ(s.clicked, "Play Quit ");
    EXPECT_EQ(s.quits, 1);
}

TEST(ScriptedPath, AnElementTheScriptCannotReachStopsTheRun) {
    struct Case {
        const char* name;
        // Runs before the script is loaded, so the obstacle is there from the first frame.
        std::function<void(Screen&)> arrange;
        const char* events;
        const char* message;
    };
    const Case cases[] = {
        {"covered by an overlay", [](Screen& t) { t.cover->SetActive(true); },
         R"({"t": 0.1, "click": "Play"})", "/events/0: click \"Play\": \"Cover\" is on top at 200,300"},
        {"pointer locked", [](Screen& t) { t.te.engine().GetInput().cursorLocked = true; },
         R"({"t": 0.1, "press": "Boom"})", "/events/0: press \"Boom\": the pointer is locked"},
        {"off the screen",
         [](Screen& t) {
             // At 200 wide the button now spans -400 to -200, so no part of it is on the screen.
             t.play->GetTransform()->SetPosition({-300, 300, 0});
         },
         R"({"t": 0.1, "click": "Play"})",
         "/events/0: click \"Play\": its centre -300,300 is off the screen"},
        {"released but never pressed", [](Screen&) {}, R"({"t": 0.1, "release": "Boom"})",
         "/events/0: release \"Boom\": it is not pressed"},
        {"dragged but never pressed", [](Screen&) {}, R"({"t": 0.1, "drag": {"name": "Boom", "dx": 5}})",
         "/events/0: drag \"Boom\": it is not pressed"},
        {"hidden", [](Screen& t) { t.play->SetActive(false); }, R"({"t": 0.1, "click": "Play"})",
         "/events/0: no shown object named \"Play\""},
    };
    for (const Case& c : cases) {
        // A new screen for each row, as a failure message stays with its engine and an arrangement
        // would otherwise last into the next row.
        Screen t;
        c.arrange(t);
        std::string failure = t.Run(c.events);
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.name << ": " << failure;
        // The refused event must have had no effect either: no click recorded and no button left
        // held.
        EXPECT_EQ(t.clicked, "") << c.name;
        EXPECT_FALSE(t.boom->IsHeld()) << c.name;
    }
}

TEST(ScriptedPath, ClippedAwayInAScrollAreaTheElementIsNotReached) {
    Screen s;
    // The view shows the heights 450 to 550, while its content reaches from 200 to 800. Inside, at
    // 500, is therefore visible, and Below, at 250, belongs to the content but is clipped away.
    GameObject* view = s.Element("View", {640, 500}, 400, 100);
    GameObject* content = s.Element("Content", {640, 500}, 400, 600, view->GetTransform());
    view->AddComponent<ScrollArea>()->content = content->GetComponent<RectTransform>();
    s.Clickable("Inside", {640, 500}, 100, 60, content->GetTransform());
    s.Clickable("Below", {640, 250}, 100, 60, content->GetTransform());
    std::string failure = s.Run(R"({"t": 0.1, "click": "Inside"}, {"t": 0.2, "click": "Below"})");
    EXPECT_EQ(s.clicked, "Inside ");
    // No other element lies at 640,250, as Quit begins at height 300, so the message names nothing
    // on top.
    EXPECT_NE(failure.find("click \"Below\": nothing takes the pointer at 640,250"), std::string::npos)
        << failure;
}

TEST(ScriptedPath, TwoPressesHoldTwoButtonsAtOnceAndAReleaseLiftsOnlyItsOwn) {
    Screen s;
    auto* stick = s.Element("Stick", {1000, 500}, 100, 100)->AddComponent<HoldButton>();
    s.Load(R"({"t": 0.1, "press": "Boom"}, {"t": 0.2, "press": "Stick"}, {"t": 0.3, "release": "Boom"})");
    // Stops between the second press and the release at 0.3, when both buttons must be down, which
    // takes a pointer for each.
    EXPECT_EQ(s.RunTo(0.25), "");
    EXPECT_TRUE(s.boom->IsHeld());
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_EQ(s.RunTo(1), "");
    EXPECT_FALSE(s.boom->IsHeld());
    EXPECT_TRUE(stick->IsHeld());
}

TEST(ScriptedPath, AReleaseLiftsThePointerEvenWhenItsButtonWentMeanwhile) {
    Screen s;
    s.Load(R"({"t": 0.1, "press": "Boom"}, {"t": 0.5, "release": "Boom"}, {"t": 0.7, "press": "Boom"})");
    EXPECT_EQ(s.RunTo(0.2), "");
    EXPECT_TRUE(s.boom->IsHeld());
    // The button is hidden from 0.2 to 0.6, so the release at 0.5 falls in that gap. It must still
    // go through, although a click or press on a hidden element stops the run.
    s.boom->GetGameObject()->SetActive(false);
    EXPECT_EQ(s.RunTo(0.6), "");
    s.boom->GetGameObject()->SetActive(true);
    EXPECT_FALSE(s.boom->IsHeld());
    // The pointer was lifted, so the button can be pressed afresh.
    EXPECT_EQ(s.RunTo(1), "");
    EXPECT_TRUE(s.boom->IsHeld());
}

TEST(ScriptedPath, ADragSlidesAPressedSticksPointerFromWhereItWasPressedAndTheReleaseLiftsItThere) {
    Screen s;
    auto* stick = s.Element("Stick", {300, 500}, 100, 100)->AddComponent<AnalogStick>();
    // Makes the expected values easy to follow: an offset of 20 is 20/40 = 0.5 of the reach, and
    // one of -10 is -0.25.
    stick->reach = 40;
    s.Load(R"({"t": 0.1, "press": "Stick"}, {"t": 0.2, "drag": {"name": "Stick", "dx": 20, "dy": -10}},
              {"t": 0.3, "drag": {"name": "Stick", "dx": -60}}, {"t": 0.4, "release": "Stick"})");
    EXPECT_EQ(s.RunTo(0.15), "");
    EXPECT_TRUE(stick->IsHeld());
    // The press lands at the centre of the stick, so holding it does not yet deflect it.
    EXPECT_EQ(stick->Deflection(), Vector2(0, 0));
    EXPECT_EQ(s.RunTo(0.25), "");
    EXPECT_NEAR(stick->Deflection().x, 0.5f, 1e-5f);
    EXPECT_NEAR(stick->Deflection().y, -0.25f, 1e-5f);
    EXPECT_EQ(s.RunTo(0.35), ""); // from the press point, not the last one
    // -60 is 1.5 times the reach, and the deflection is held at -1.
    EXPECT_NEAR(stick->Deflection().x, -1, 1e-5f);
    // This is the check that tells the two readings apart. Measured from the last point, x would
    // be 20 - 60 = -40 and also give -1, but y would still be -0.25; from the press point the
    // missing dy counts as 0.
    EXPECT_NEAR(stick->Deflection().y, 0, 1e-5f);
    EXPECT_EQ(s.RunTo(1), "");
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Deflection(), Vector2(0, 0));
}

TEST(ScriptedPath, TapTargetsListWhatAPointerCanReachInDrawOrder) {
    Screen s;
    // Even with the overlay on top, the elements beneath it stay in the list; it runs from the
    // back to the front, so Cover comes last.
    s.cover->SetActive(true);
    std::vector<std::string> names;
    for (const ElementBox& box : CanvasModule::TapTargets()) {
        names.push_back(box.object->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Quit", "Boom", "Cover"}));
    // With its pivot in the lower left corner, Quit spans 600 to 800 by 300 to 380, which puts the
    // centre at 700,340.
    std::optional<ElementBox> q = CanvasModule::BoxOf(*s.quit);
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(q->min.x, 600);
    EXPECT_FLOAT_EQ(q->max.y, 380);
    EXPECT_FLOAT_EQ(q->centre.x, 700);
    EXPECT_FLOAT_EQ(q->centre.y, 340);
}

} // namespace
} // namespace kivrana::test
