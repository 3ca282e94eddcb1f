// Key hints on a level's on-screen buttons: the bound key on a desktop, none once a finger has
// touched the screen, none on a phone.

#include "ui/KeyLabels.h"

#include "cameras/BindingTable.h"
#include "crane/ONOFFTruckCrane.h"
#include "levels/LevelMachine.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Services.h"
#include "shell/PrefsKeys.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kivrana::test {
namespace {

// The named button shown as a player shows it: the loader's other page, the other mode's controls,
// or both.
GameObject* Reveal(std::string_view name) {
    for (const char* way : {"ShowLoaderLegs", "ToggleMode", "ShowLoaderLegs"}) {
        if (GameObject::Find(name)) {
            break;
        }
        if (GameObject* button = GameObject::Find(way)) {
            button->GetComponent<Button>()->Press();
            Engine::Current().Frame();
        }
    }
    return GameObject::Find(name);
}

class KeyLabelsTest : public ::testing::Test {
protected:
    void Start(const std::string& line, const std::string& platform = "Linux") {
        app.platform = platform;
        services.dataDir = dir.Path();
        services.app = &app;
        scope = std::make_unique<ScopedServices>(services);
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        t.engine().AddModule(std::make_unique<CanvasModule>());
        t.store().Set(line + "LevelAc", 1);
        t.store().Set(kControlLayoutKey, 1); // the hold buttons, which show their keys
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.Frames(3);
    }
    // The hint on the shown button, or "" when it has none shown.
    std::string Hint(const std::string& button) {
        GameObject* b = Reveal(button);
        EXPECT_NE(b, nullptr) << button;
        Transform* hint = b ? b->GetTransform()->Find(KeyLabels::kHintName) : nullptr;
        if (!hint || !hint->GetGameObject()->ActiveInHierarchy()) {
            return "";
        }
        return hint->GetGameObject()->GetComponent<Text>()->text;
    }

    TempDir dir;
    AppIdentity app;
    Services services;
    std::unique_ptr<ScopedServices> scope;
    TestEngine t;
};

TEST_F(KeyLabelsTest, ButtonsShowTheirBoundKeysOnADesktop) {
    BindingTable table;
    table.SetKey(*BindingTable::Find("Crane", "boomUp"), KeyCode::U);
    std::string problem;
    ASSERT_TRUE(table.Save(dir.Path(), &problem)) << problem;
    Start("Crane");
    EXPECT_EQ(Hint("kolukaldir"), "U") << "rebound";
    EXPECT_EQ(Hint("koluindir"), "F");
    EXPECT_EQ(Hint("halatindirac"), "LCtrl+Z");
    EXPECT_EQ(Hint("damperacbuton"), "RCtrl+2");
    EXPECT_EQ(Hint("StartCrane"), "") << "no key of its own";
}

TEST_F(KeyLabelsTest, APageShownLaterHasItsHintsToo) {
    Start("Excavator");
    EXPECT_EQ(Hint("ToggleMode"), "Tab");
    EXPECT_EQ(Hint("bombirgeriac"), "J+R");
    EXPECT_EQ(Hint("butononkovakaldir"), "Z+R");
}

TEST_F(KeyLabelsTest, ATouchHidesTheHints) {
    Start("Forklift");
    EXPECT_EQ(Hint("arkakaldirbuton"), "T+R");
    t.engine().GetInput().NoteTouch();
    t.Frames(1);
    EXPECT_EQ(Hint("arkakaldirbuton"), "");
}

TEST_F(KeyLabelsTest, APhoneShowsNone) {
    Start("DemolitionShear", "Android");
    EXPECT_EQ(Hint("bombirgeriac"), "");
}

// What a hint on a button says must be what its keys do: holding the action's keys and holding the
// button move the machine's parts alike, each from a fresh start of the level.
struct LineMachine {
    const char* line;
    const char* machine;
    std::vector<KeyCode> setUp; // tapped in turn first: crane work on, the hook out
};

void PrintTo(const LineMachine& m, std::ostream* out) {
    *out << m.line;
}

class ButtonsAndKeys : public ::testing::TestWithParam<LineMachine> {
protected:
    using Pose = std::vector<std::pair<Vector3, Quaternion>>;
    using Hold = std::function<void(bool held)>;

    // The local pose of every object of the level after the hold, from a fresh start: the keys of
    // `before` held first, so that a part at its limit has room to move.
    Pose After(const std::vector<KeyCode>& before, const Hold& hold) {
        TestEngine t;
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        t.engine().AddModule(std::make_unique<CanvasModule>());
        t.store().Set(std::string(GetParam().line) + "LevelAc", 1);
        t.store().Set(kControlLayoutKey, 1);
        std::string error;
        EXPECT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.Frames(3);
        GameObject* group = t.engine().FindShown(std::string(GetParam().line) + "Level1");
        if (auto* switches = group->GetComponentInChildren<ONOFFTruckCrane>()) {
            switches->StartCrane();
        }
        t.RunFor(1.0);
        TapInTurn(t, GetParam().setUp);
        HoldKeys(before, true);
        t.RunFor(0.6);
        HoldKeys(before, false);
        hold(true);
        t.RunFor(0.6);
        hold(false);
        t.Frames(1);
        Pose pose;
        Walk(group, [&](GameObject* o) {
            pose.emplace_back(o->GetTransform()->LocalPosition(), o->GetTransform()->LocalRotation());
        });
        return pose;
    }
    // Holds the named hold button as a thumb would, shown first as the player would show it.
    static void Thumb(std::string_view name, bool held) {
        GameObject* button = Reveal(name);
        ASSERT_NE(button, nullptr);
        PointerEvent thumb;
        thumb.pointerId = 1;
        auto* hold = button->GetComponent<HoldButton>();
        held ? hold->OnPointerDown(thumb) : hold->OnPointerUp(thumb);
    }
    // How far each object went from a to b: its position and the tips of two of its axes, metres.
    static std::vector<float> Moves(const Pose& a, const Pose& b) {
        std::vector<float> d;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            for (const Vector3& v :
                 {b[i].first - a[i].first, b[i].second * Vector3::Right() - a[i].second * Vector3::Right(),
                  b[i].second * Vector3::Up() - a[i].second * Vector3::Up()}) {
                d.insert(d.end(), {v.x, v.y, v.z});
            }
        }
        return d;
    }
    static float Length(const std::vector<float>& v) {
        float sum = 0;
        for (float x : v) {
            sum += x * x;
        }
        return std::sqrt(sum);
    }
    // 1 when both move the same parts the same way, whatever their speeds; below 0 when opposite.
    // Physics (a pallet on the forks, the machine rocking) keeps it from 1.
    static float Alike(const std::vector<float>& p, const std::vector<float>& q) {
        float dot = 0;
        for (size_t i = 0; i < std::min(p.size(), q.size()); ++i) {
            dot += p[i] * q[i];
        }
        return dot / (Length(p) * Length(q) + 1e-9f);
    }
    // The other direction of a two-way part; nothing for a one-key action.
    static std::vector<KeyCode> Opposite(const BindingTable& table, size_t action) {
        const auto& actions = BindingTable::Actions();
        for (size_t j = 0; j < actions.size(); ++j) {
            if (j != action && actions[action].kind == BindingKind::Direction &&
                actions[j].machine == actions[action].machine &&
                actions[j].selector == actions[action].selector) {
                return table.Chord(j);
            }
        }
        return {};
    }
};

TEST_P(ButtonsAndKeys, EachHoldButtonWithAHintDoesWhatItsKeysDo) {
    const auto& actions = BindingTable::Actions();
    BindingTable table;
    size_t checked = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].machine != GetParam().machine) {
            continue;
        }
        for (std::string_view name : actions[i].buttons) {
            SCOPED_TRACE(std::string(actions[i].id) + " / " + std::string(name));
            std::vector<KeyCode> before = Opposite(table, i);
            Pose still = After(before, [](bool) {});
            bool holds = true;
            Pose byButton = After(before, [&](bool held) {
                holds = Reveal(name) && Reveal(name)->GetComponent<HoldButton>();
                if (holds) {
                    Thumb(name, held);
                }
            });
            if (!holds) {
                continue; // a switch: tapped, not held
            }
            Pose byKeys = After(before, [&](bool held) { HoldKeys(table.Chord(i), held); });
            std::vector<float> keys = Moves(still, byKeys), button = Moves(still, byButton);
            EXPECT_GT(Length(keys), 0.05f) << "the keys move something";
            EXPECT_GT(Length(button), 0.05f) << "the button moves something";
            EXPECT_GT(Alike(keys, button), 0.3f)
                << "the button moves the same parts the same way (swapped reads below 0)";
            ++checked;
        }
    }
    EXPECT_GT(checked, 3u);
}

INSTANTIATE_TEST_SUITE_P(FourMachines, ButtonsAndKeys,
                         ::testing::Values(LineMachine{"Crane", "Crane", {KeyCode::O, KeyCode::K}},
                                           LineMachine{"Excavator", "Backhoe", {}},
                                           LineMachine{"Forklift", "Forklift", {}},
                                           LineMachine{"DemolitionShear", "Demolition", {}}),
                         [](const ::testing::TestParamInfo<LineMachine>& p) {
                             return std::string(p.param.line);
                         });

} // namespace
} // namespace kivrana::test
