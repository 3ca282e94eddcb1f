#pragma once

// A machine's test scene with real physics: the game's resources, the scene from this folder,
// hold buttons held as a thumb would, and the driving axis set as the
// on-screen pedals would.

#include "platform/canvas/Button.h"
#include "platform/canvas/HoldButton.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "support/LinkedResources.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kivrana::test {

class MachineScene : public ::testing::Test {
protected:
    MachineScene() : saved_(Assets::ResourcesDir()) {
        LinkResources(dir.Path());
        Assets::SetResourcesDir(dir.Path());
        t.engine().AddModule(std::make_unique<PhysicsModule>());
    }
    ~MachineScene() override { Assets::SetResourcesDir(saved_); }

    void Load(const std::string& name) {
        std::filesystem::path from =
            std::filesystem::path(KIVRANA_TESTS_DIR) / "scenarios/machines" / (name + ".json");
        std::filesystem::copy_file(from, dir.Path() / "scenes" / (name + ".json"));
        t.store().Set("control_layout", 1); // the hold buttons, pressed by name
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow(name, &error)) << error;
    }

    static GameObject* Named(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    static Vector3 Pos(const std::string& name) { return Named(name)->GetTransform()->Position(); }

    // Holds the named on-screen button under a thumb for the given seconds of game time, then
    // lifts the thumb; everyFrame, if given, looks on after each frame.
    void PressFor(const std::string& name, double seconds, const std::function<void()>& everyFrame = {}) {
        auto* button = Named(name)->GetComponent<kivrana::HoldButton>();
        ASSERT_NE(button, nullptr) << name;
        PointerEvent thumb;
        thumb.pointerId = 1;
        button->OnPointerDown(thumb);
        if (everyFrame) {
            const double end = t.engine().GetClock().realTime + seconds;
            while (t.engine().GetClock().realTime + 1e-9 < end) {
                t.Frames(1);
                everyFrame();
            }
        } else {
            t.RunFor(seconds);
        }
        button->OnPointerUp(thumb);
    }
    // Taps the named button, as a page button of a panel.
    static void Click(const std::string& name) {
        auto* button = Named(name)->GetComponent<kivrana::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }
    // What holding a button does to one part, in its parent: metres slid and degrees turned.
    struct PartMove {
        const char* part;
        float slide = 0;
        float turn = 0;
    };
    // Holds the button for the given seconds and checks each listed part moved exactly so far.
    void ExpectMoves(const std::string& button, double seconds, std::initializer_list<PartMove> moves) {
        SCOPED_TRACE(button);
        std::vector<std::pair<Vector3, Quaternion>> before;
        for (const PartMove& m : moves) {
            Transform* p = Named(m.part)->GetTransform();
            before.emplace_back(p->LocalPosition(), p->LocalRotation());
        }
        PressFor(button, seconds);
        size_t i = 0;
        for (const PartMove& m : moves) {
            Transform* p = Named(m.part)->GetTransform();
            EXPECT_NEAR(Vector3::Distance(p->LocalPosition(), before[i].first), m.slide, 1e-3f) << m.part;
            EXPECT_NEAR(Quaternion::Angle(p->LocalRotation(), before[i].second), m.turn, 0.05f) << m.part;
            ++i;
        }
    }
    void Drive(float throttle, float steer, double seconds) {
        Input& in = t.engine().GetInput();
        in.SetAxisSource("touch", "Vertical", throttle);
        in.SetAxisSource("touch", "Horizontal", steer);
        t.RunFor(seconds);
        in.SetAxisSource("touch", "Vertical", 0);
        in.SetAxisSource("touch", "Horizontal", 0);
    }

    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    TempDir dir;
    TestEngine t;

private:
    std::filesystem::path saved_;
};

} // namespace kivrana::test
