/*
 * Feeds 600 frames of seeded random input to each machine's scene, then checks that no object
 * under the machine's root has a NaN or infinite position or angle. The buttons are collected once
 * after loading; each step then changes one hold button, one key and both driving axes before a
 * single frame runs.
 */
#include "scenarios/machines/MachineScene.h"

#include "platform/canvas/Button.h"
#include "platform/core/Transform.h"

#include <random>
#include <vector>

namespace kivrana::test {
namespace {

struct Machine {
    const char* scene;
    const char* root;
};

class PressEverything : public MachineScene, public ::testing::WithParamInterface<Machine> {};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every hold button and key pressed and released in a random order, many at once, while driving
// and turning the panel's pages: every part of the machine stays finite.
TEST_P(PressEverything, NoOrderOfPressesBreaksTheMachine) {
    Load(GetParam().scene);
    t.Frames(1); // the other layout's panels are gone at the first frame's end
    std::vector<kivrana::HoldButton*> buttons;
    std::vector<kivrana::Button*> pages;
    // Starts from the parent of DownPanel, so that buttons on its sibling panels are collected
    // too.
    ForEachInTree(Named("DownPanel")->GetTransform()->Parent()->GetGameObject(), [&](GameObject* o) {
        if (auto* b = o->GetComponent<kivrana::HoldButton>()) {
            buttons.push_back(b);
        }
        if (auto* b = o->GetComponent<kivrana::Button>()) {
            pages.push_back(b);
        }
    });
    ASSERT_GE(buttons.size(), 4u);
    std::mt19937 random(7);
    Input& in = t.engine().GetInput();
    PointerEvent thumb;
    for (int step = 0; step < 600; ++step) {
        auto* b = buttons[random() % buttons.size()];
        // With two pointer ids and an even chance of down or up, a button can get a lift without a
        // press, or a second thumb while the first still holds.
        thumb.pointerId = int(random() % 2);
        if (random() % 2) {
            b->OnPointerDown(thumb);
        } else {
            b->OnPointerUp(thumb);
        }
        if (!pages.empty() && random() % 40 == 0) {
            pages[random() % pages.size()]->Press();
        }
        // Key codes run from 1 to the one before Mouse0, and go down two times in three.
        in.SetKeyState(KeyCode(1 + random() % (int(KeyCode::Mouse0) - 1)), random() % 3 != 0);
        // The cast to int comes before the subtraction: an unsigned 0 minus 1 would wrap to a huge
        // number instead of giving -1.
        in.SetAxisSource("touch", "Vertical", float(int(random() % 3) - 1));
        in.SetAxisSource("touch", "Horizontal", float(int(random() % 3) - 1));
        t.Frames(1);
    }
    ForEachInTree(Named(GetParam().root), [](GameObject* o) {
        EXPECT_TRUE(Finite(o->GetTransform()->Position())) << o->Path();
        EXPECT_TRUE(Finite(o->GetTransform()->EulerAngles())) << o->Path();
    });
}

INSTANTIATE_TEST_SUITE_P(Machines, PressEverything,
                         ::testing::Values(Machine{"BackhoeTest", "Backhoe"},
                                           Machine{"ForkliftTest", "Forklift"},
                                           Machine{"DemolitionTest", "Demolition"}),
                         [](const auto& p) { return std::string(p.param.root); });

} // namespace
} // namespace kivrana::test
