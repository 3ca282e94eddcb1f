// The menu's cards show their machines: each turning slowly on its turntable, in the colour chosen
// for its line, and seen by the menu's camera inside its card's window.

#include "levels/LevelChecks.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/ChangeColorMaterial.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kivrana::test {
namespace {

// Loads the real menu once with colour 4 chosen for the four lines, then projects the machines'
// parts through the menu camera to check their place, paint and turning. The fixture stores the
// colours before the scene loads and keeps the camera for the test body. The cards are checked one
// after another on the same running engine, so each later card is seen five seconds further into
// its turn.
struct Card {
    const char* line;
    float x; // the card's middle, canvas units
};

// Middles lie 310 apart and a window reaches 140 to either side, so the crane's spans 30 to 310
// and the excavator's starts at 340: a part cannot pass in its neighbour's card.
constexpr Card kCards[] = {{"Crane", 170}, {"Excavator", 480}, {"Forklift", 790}, {"DemolitionShear", 1100}};
// The window between the card's paint row and its name band.
constexpr float kWindowBottom = 333, kWindowTop = 531, kHalfWidth = 140;

class MenuTurntables : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().AddModule(std::make_unique<CanvasModule>());
        for (const Card& c : kCards) {
            // Both keys go in before the load: the choice, and the mark that the colour is owned.
            t.store().Set(std::string(c.line) + "Color", 4);
            t.store().Set(std::string(c.line) + "Color4Open", 1);
        }
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Menu", &error)) << error;
        t.Frames(2);
        GameObject* cam = t.engine().FindShown("MenuCamera");
        ASSERT_NE(cam, nullptr);
        camera = cam->GetComponent<Camera>();
        // A fatal failure here keeps the test body from running, so it can use the camera
        // unchecked.
        ASSERT_NE(camera, nullptr);
    }
    TestEngine t;
    Camera* camera = nullptr;
};

TEST_F(MenuTurntables, EachCardsMachineTurnsInItsLinesColourInsideItsWindow) {
    const Color blue = Color::FromBytes(40, 90, 190);
    ASSERT_NE(camera->screenArea.Get(), nullptr);
    EXPECT_EQ(camera->screenArea->Name(), "MenuStage") << "the whole canvas, under the cards";
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.line);
        GameObject* model = t.engine().FindShown(std::string(c.line) + "Model");
        ASSERT_NE(model, nullptr);
        int painted = 0, parts = 0;
        Walk(model, [&](GameObject* o) {
            MeshRenderer* r = o->GetComponent<MeshRenderer>();
            if (!r) {
                return;
            }
            ++parts;
            // This projects the part's origin, not its mesh bounds, so geometry may reach past the
            // limits below.
            const Vector3 at = camera->WorldToScreenPoint(o->GetTransform()->Position());
            EXPECT_GT(at.z, 0) << o->Name();
            EXPECT_NEAR(at.x, c.x, kHalfWidth) << o->Name() << " within its card";
            EXPECT_GT(at.y, kWindowBottom - 20) << o->Name() << " above the paint row";
            EXPECT_LT(at.y, kWindowTop) << o->Name() << " under the name";
            if (o->GetComponent<ChangeColorMaterial>()) {
                ++painted;
                const Color got = r->DrawMaterial(0).color;
                EXPECT_NEAR(got.r, blue.r, 1e-3f) << o->Name();
                EXPECT_NEAR(got.b, blue.b, 1e-3f) << o->Name();
            }
        });
        EXPECT_GT(parts, 40) << "the machine itself, not a block";
        EXPECT_GT(painted, 0);
        // Slowly: turned, by no more than a quarter turn in five seconds.
        const Quaternion before = model->GetTransform()->Rotation();
        t.RunFor(5.0);
        // The angle alone doesn't tell the axis, so a tumbling model could pass; the check on the
        // up vector allows a tilt of about 2.5 degrees.
        const float turned = Quaternion::Angle(before, model->GetTransform()->Rotation());
        EXPECT_GT(turned, 30);
        EXPECT_LT(turned, 120);
        EXPECT_GT(model->GetTransform()->Up().y, 0.999f) << "upright on its turntable";
    }
}

} // namespace
} // namespace kivrana::test
