/*
 * Runs a SwitchLamp against a small registered component whose states the test sets directly. The
 * fixture ties the lamp to that machine twice, once for the state it shows and once for the
 * interlock that permits switching, and routes a button's click to the lamp's Toggle. Tests change
 * the machine, let a frame pass, then read the lamp, its colours and the marks left by the calls
 * it ran. The last test needs no scene, only the registered type names.
 */
#include "ui/SwitchLamp.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/core/Register.h"

#include <gtest/gtest.h>

namespace kivrana {

// A machine's switch states as a machine component answers them; a bool field is not a state.
class FakeEngine : public Component {
public:
    bool engineOff = true;
    bool blocked = false;
    bool EngineOff() const { return engineOff; }
    bool Blocked() const { return blocked; }
};

KIVRANA_COMPONENT(FakeEngine) {
    // The field's name differs from the state's only in the case of its first letter, so the
    // refused "engineOff" row also shows that state names are matched by case.
    KV_FIELD(engineOff);
    KV_STATE(EngineOff);
    KV_STATE(Blocked);
}

namespace test {
namespace {

class SwitchLampTest : public CanvasFixture {
protected:
    SwitchLampTest() {
        engine = t.Create("Engine")->AddComponent<FakeEngine>();
        GameObject* o = Element("StartEngine", 640, 360, 150, 56);
        button = o->AddComponent<Button>();
        label = t.Create("StartEngineLabel", o->GetTransform())->AddComponent<Text>();
        lamp = o->AddComponent<SwitchLamp>();
        lamp->stateOf = engine->GetGameObject();
        lamp->stateComponent = "FakeEngine";
        lamp->state = "EngineOff";
        // Inverts the reading: the lamp is lit while EngineOff answers false. With engineOff true
        // it is dark, and a click runs whenOff, which marks "start".
        lamp->stateOn = false;
        lamp->allowOf = engine->GetGameObject();
        lamp->allowComponent = "FakeEngine";
        lamp->allow = "Blocked";
        // Inverted as well: switching is allowed while Blocked answers false.
        lamp->allowOn = false;
        lamp->whenOff = {Call("start")};
        lamp->whenOn = {Call("stop")};
        lamp->label = label;
        OperationCall toggle;
        toggle.target = o;
        toggle.component = "SwitchLamp";
        toggle.operation = "Toggle";
        button->onClick = {toggle};
        t.Frames(1);
    }
    Color Shown() const { return button->GetGameObject()->GetComponent<Image>()->color; }

    FakeEngine* engine = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    SwitchLamp* lamp = nullptr;
};

TEST_F(SwitchLampTest, ShowsTheMachinesStateAndAClickRunsTheCallsOfThatState) {
    struct Case {
        bool engineOff;
        bool lit;
        const char* call;
    } cases[] = {{true, false, "start"}, {false, true, "stop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The fixture lives through both cases, so without this the second would still hold the
        // "start" mark of the first.
        calls->marks.clear();
        engine->engineOff = c.engineOff;
        t.Frames(1);
        EXPECT_EQ(lamp->IsOn(), c.lit);
        EXPECT_EQ(Shown(), c.lit ? lamp->litColor : lamp->dimColor);
        EXPECT_EQ(label->color, c.lit ? lamp->litInk : lamp->dimInk);
        canvas->PointerDown(1, 0, {640, 360});
        canvas->PointerUp(1, 0, {640, 360});
        t.Frames(1);
        EXPECT_EQ(calls->marks, (std::vector<std::string>{c.call}));
    }
}

TEST_F(SwitchLampTest, WhileTheInterlockForbidsItTheSwitchIsGreyedAndDoesNothing) {
    engine->blocked = true;
    t.Frames(1);
    EXPECT_FALSE(lamp->IsAllowed());
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->Look(), ButtonLook::Disabled);
    canvas->PointerDown(1, 0, {640, 360});
    canvas->PointerUp(1, 0, {640, 360});
    t.Frames(1);
    // Calling Toggle directly bypasses the greyed button, so the lamp itself has to refuse.
    lamp->Toggle();
    EXPECT_TRUE(calls->marks.empty());
    engine->blocked = false;
    t.Frames(1);
    EXPECT_TRUE(button->interactable);
    lamp->Toggle();
    // A single mark also shows that the attempts made while blocked were dropped, not saved up for
    // later.
    EXPECT_EQ(calls->marks, (std::vector<std::string>{"start"}));
}

TEST_F(SwitchLampTest, AMachineThatIsGoneReadsOffAndForbidden) {
    // A running engine would light the lamp, and blocked is still false, so both readings below
    // can only come from the machine being gone.
    engine->engineOff = false;
    Destroy(engine->GetGameObject());
    t.Frames(1); // destroyed at the frame's end
    t.Frames(1);
    EXPECT_FALSE(lamp->IsOn());
    EXPECT_FALSE(lamp->IsAllowed());
    EXPECT_EQ(Shown(), lamp->dimColor);
}

TEST_F(SwitchLampTest, AStateThatNamesNoStateOfARegisteredTypeIsRefused) {
    struct Case {
        const char* component;
        const char* state;
        const char* allowComponent;
        std::string problem;
    } cases[] = {
        {"FakeEngine", "EngineOff", "", ""},
        {"", "", "", "stateComponent is required"},
        {"NoSuchThing", "EngineOff", "", "no component type \"NoSuchThing\""},
        {"FakeEngine", "engineOff", "", "FakeEngine has no state \"engineOff\""},
        {"FakeEngine", "wheels", "", "FakeEngine has no state \"wheels\""},
        {"FakeEngine", "EngineOff", "Nothing", "no component type \"Nothing\""},
    };
    for (const Case& c : cases) {
        SwitchLamp s;
        s.stateComponent = c.component;
        s.state = c.state;
        s.allowComponent = c.allowComponent;
        // Set even in the rows with an empty allowComponent; the first of them must pass, so an
        // interlock without a component is optional and its state name is not held against it.
        s.allow = "Blocked";
        std::string problem;
        EXPECT_EQ(s.Validate(&problem), c.problem.empty()) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
}

} // namespace
} // namespace test
} // namespace kivrana
