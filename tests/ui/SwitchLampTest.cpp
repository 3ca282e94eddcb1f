#include "ui/SwitchLamp.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/core/Register.h"

#include <gtest/gtest.h>

namespace kivrana {

// A machine's switch states as a machine component keeps them.
class FakeEngine : public Component {
public:
    bool engineOff = true;
    bool blocked = false;
    int32_t speed = 0;
};

KIVRANA_COMPONENT(FakeEngine) {
    KV_FIELD(engineOff);
    KV_FIELD(blocked);
    KV_FIELD(speed);
    type.Query("running", [](const FakeEngine& e) { return !e.engineOff; });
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
        lamp->stateField = "engineOff";
        lamp->stateOn = false;
        lamp->allowOf = engine->GetGameObject();
        lamp->allowComponent = "FakeEngine";
        lamp->allowField = "blocked";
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

TEST_F(SwitchLampTest, AStateTheMachineOnlyShowsThroughAQueryIsReadLikeAField) {
    lamp->stateField = "running";
    lamp->stateOn = true;
    std::string problem;
    EXPECT_TRUE(lamp->Validate(&problem)) << problem;
    for (bool off : {true, false}) {
        engine->engineOff = off;
        t.Frames(1);
        EXPECT_EQ(lamp->IsOn(), !off);
        EXPECT_EQ(Shown(), off ? lamp->dimColor : lamp->litColor);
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
    lamp->Toggle();
    EXPECT_TRUE(calls->marks.empty());
    engine->blocked = false;
    t.Frames(1);
    EXPECT_TRUE(button->interactable);
    lamp->Toggle();
    EXPECT_EQ(calls->marks, (std::vector<std::string>{"start"}));
}

TEST_F(SwitchLampTest, AMachineThatIsGoneReadsOffAndForbidden) {
    engine->engineOff = false;
    Destroy(engine->GetGameObject());
    t.Frames(1); // destroyed at the frame's end
    t.Frames(1);
    EXPECT_FALSE(lamp->IsOn());
    EXPECT_FALSE(lamp->IsAllowed());
    EXPECT_EQ(Shown(), lamp->dimColor);
}

TEST_F(SwitchLampTest, AStateThatNamesNoBoolOfARegisteredTypeIsRefused) {
    struct Case {
        const char* component;
        const char* field;
        const char* allowComponent;
        std::string problem;
    } cases[] = {
        {"FakeEngine", "engineOff", "", ""},
        {"", "", "", "stateComponent is required"},
        {"NoSuchThing", "engineOff", "", "no component type \"NoSuchThing\""},
        {"FakeEngine", "speed", "", "FakeEngine has no bool field \"speed\""},
        {"FakeEngine", "wheels", "", "FakeEngine has no bool field \"wheels\""},
        {"FakeEngine", "engineOff", "Nothing", "no component type \"Nothing\""},
    };
    for (const Case& c : cases) {
        SwitchLamp s;
        s.stateComponent = c.component;
        s.stateField = c.field;
        s.allowComponent = c.allowComponent;
        s.allowField = "blocked";
        std::string problem;
        EXPECT_EQ(s.Validate(&problem), c.problem.empty()) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
}

} // namespace
} // namespace test
} // namespace kivrana
