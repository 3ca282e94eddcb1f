#include "scenery/WorkBeacon.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kivrana {
namespace {

// A machine with a boom and a jack, and the beacon on its roof watching both; its lamp shares its
// material with another lamp that must stay dark.
struct Machine {
    Machine() {
        body = t.Create("Machine");
        boom = t.Create("Boom", body->GetTransform());
        jack = t.Create("Jack", body->GetTransform());
        GameObject* head = t.Create("Beacon", body->GetTransform());
        auto shared = std::make_shared<Material>(Color(1, 0.6f, 0.1f));
        shared->emissionColor = Color(1, 0.5f, 0);
        lamp = head->AddComponent<MeshRenderer>();
        lamp->materials = {shared};
        other = t.Create("OtherLamp")->AddComponent<MeshRenderer>();
        other->materials = {shared};
        beacon = head->AddComponent<WorkBeacon>();
        beacon->parts = {boom->GetTransform(), jack->GetTransform()};
        beacon->lamp = lamp;
        beacon->linger = 0.5f;
        t.Frames(1);
    }
    // Runs frames, doing `each` to the parts before every one.
    void Run(
        float seconds, const std::function<void()>& each = [] {}) {
        for (int f = 0; f < int(seconds * 60 + 0.5f); ++f) {
            each();
            t.Frames(1);
        }
    }
    bool Lit() const { return lamp->DrawMaterial(0).EmissionEnabled(); }

    test::TestEngine t;
    GameObject *body = nullptr, *boom = nullptr, *jack = nullptr;
    MeshRenderer *lamp = nullptr, *other = nullptr;
    WorkBeacon* beacon = nullptr;
};

struct Work {
    const char* what;
    std::function<void(Machine&)> step; // one frame of it
};

TEST(WorkBeacon, TurnsAndLightsWhileAWorkPartMovesAndLingersAfter) {
    const Work works[] = {
        {"the boom luffing",
         [](Machine& m) {
             m.boom->GetTransform()->Rotate({-0.4f, 0, 0});
         }},
        {"the boom luffing at 3 degrees a second",
         [](Machine& m) {
             m.boom->GetTransform()->Rotate({-0.05f, 0, 0});
         }},
        {"the jack going down",
         [](Machine& m) {
             m.jack->GetTransform()->SetLocalPosition(m.jack->GetTransform()->LocalPosition() +
                                                      Vector3{0, -0.01f, 0});
         }},
    };
    for (const Work& work : works) {
        SCOPED_TRACE(work.what);
        Machine m;
        m.Run(1.0f);
        EXPECT_FALSE(m.beacon->Working());
        EXPECT_FLOAT_EQ(m.beacon->Angle(), 0) << "at rest it stands still";
        EXPECT_FALSE(m.Lit());
        m.Run(0.5f, [&] { work.step(m); });
        EXPECT_TRUE(m.beacon->Working());
        EXPECT_TRUE(m.Lit());
        // Half a second at 360 degrees a second.
        EXPECT_NEAR(m.beacon->Angle(), 180, 7);
        EXPECT_NEAR(m.beacon->GetTransform()->LocalEulerAngles().y, m.beacon->Angle(), 0.01f);
        EXPECT_FALSE(m.other->DrawMaterial(0).EmissionEnabled()) << "its own lamp only";
        m.Run(0.4f);
        EXPECT_TRUE(m.beacon->Working()) << "within its linger";
        m.Run(0.2f);
        EXPECT_FALSE(m.beacon->Working());
        EXPECT_FALSE(m.Lit());
        const float stopped = m.beacon->Angle();
        m.Run(1.0f);
        EXPECT_FLOAT_EQ(m.beacon->Angle(), stopped);
    }
}

// Driving moves the whole machine, not its parts against it: no work, no beacon; nor does a
// part that is gone stop it watching the others.
TEST(WorkBeacon, DrivingIsNoWorkAndAGonePartIsLeftOut) {
    Machine m;
    m.Run(1.0f, [&] {
        Transform* t = m.body->GetTransform();
        t->SetPosition(t->Position() + Vector3{0, 0, 0.2f});
        t->Rotate({0, 1.0f, 0});
    });
    EXPECT_FALSE(m.beacon->Working());
    m.t.engine().Destroy(m.jack);
    m.Run(0.1f);
    EXPECT_FALSE(m.beacon->Working());
    m.Run(0.2f, [&] { m.boom->GetTransform()->Rotate({0.5f, 0, 0}); });
    EXPECT_TRUE(m.beacon->Working());
}

} // namespace
} // namespace kivrana
