/*
 * Checks how cameras tied to a UI element are turned into pixel rectangles of the window. Cards
 * builds a canvas with two cards and one camera for each, and runs a frame before a test asks
 * ScreenAreaViews for the views at a given window size. The tests then move, hide or destroy the
 * cards and run another frame before asking again. They also check that such a camera is not
 * chosen by Camera::Main.
 */
#include "platform/render/ScreenArea.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace kivrana {
namespace {

// Two cards of the screen UI, each with a camera drawing into it.
struct Cards {
    // The canvas module is added before the canvas exists, and the closing frame lets the engine
    // process the new objects before a test reads them.
    Cards() {
        t.engine().AddModule(std::make_unique<CanvasModule>());
        GameObject* canvas = t.Create("Canvas");
        canvas->AddComponent<Canvas>();
        left = Card(canvas, "Left", {200, 400}, {240, 160});
        right = Card(canvas, "Right", {1000, 300}, {200, 300});
        leftCamera = CameraInto(left, 2);
        rightCamera = CameraInto(right, -1);
        t.Frames(1);
    }
    GameObject* Card(GameObject* canvas, const char* name, Vector2 centre, Vector2 size) {
        GameObject* card = t.Create(name, canvas->GetTransform());
        card->GetTransform()->SetPosition({centre.x, centre.y, 0});
        auto* rect = card->AddComponent<RectTransform>();
        rect->width = size.x;
        rect->height = size.y;
        return card;
    }
    // The camera sits on an object of its own, not below the card, so it is still there after the
    // card is destroyed.
    Camera* CameraInto(GameObject* card, float depth) {
        Camera* c = t.Create(card->Name() + "Camera")->AddComponent<Camera>();
        c->screenArea = card;
        c->depth = depth;
        return c;
    }

    test::TestEngine t;
    GameObject *left = nullptr, *right = nullptr;
    Camera *leftCamera = nullptr, *rightCamera = nullptr;
};

// Position is the lower left corner, in window pixels with y up.
void ExpectView(const ScreenAreaView& v, const Camera* camera, int x, int y, int w, int h) {
    EXPECT_EQ(v.camera, camera);
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.width, w);
    EXPECT_EQ(v.height, h);
}

TEST(ScreenArea, EachCameraDrawsIntoItsCardsPixelsByDepthAndTheCanvasFit) {
    Cards c;
    auto views = ScreenAreaViews(1280, 720);
    ASSERT_EQ(views.size(), 2u);
    // A card centred at (1000, 300) and 200 by 300 in size starts at 1000 - 100 = 900 and 300 -
    // 150 = 150.
    ExpectView(views[0], c.rightCamera, 900, 150, 200, 300); // the lower depth first
    ExpectView(views[1], c.leftCamera, 80, 320, 240, 160);
    // A window twice as wide as high: the canvas is scaled to its height and centred in it.
    views = ScreenAreaViews(2880, 1440);
    ASSERT_EQ(views.size(), 2u);
    // The scale is 1440 / 720 = 2, so the canvas is 2560 wide and leaves 160 on each side. The
    // left edge lands at 80 * 2 + 160 = 320 and the bottom at 320 * 2 = 640.
    ExpectView(views[1], c.leftCamera, 160 + 160, 640, 480, 320);
    // A card partly off the window is cut to it.
    c.left->GetTransform()->SetPosition({-40, 400, 0});
    c.t.Frames(1);
    views = ScreenAreaViews(1280, 720);
    ASSERT_EQ(views.size(), 2u);
    // Centred at -40, the card runs from -160 to 80, and only the 80 pixels from 0 on remain.
    ExpectView(views[1], c.leftCamera, 0, 320, 80, 160);
}

TEST(ScreenArea, AHiddenCardOrADisabledCameraDrawsNothingAndNeverTakesTheFrame) {
    Cards c;
    EXPECT_EQ(Camera::Main(), nullptr) << "cameras with a screen area are not the main one";
    Camera* main = c.t.Create("Main")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    // Each view is switched off in its own way: the right by its card, the left by its camera.
    c.right->SetActive(false);
    c.leftCamera->SetEnabled(false);
    c.t.Frames(1);
    EXPECT_TRUE(ScreenAreaViews(1280, 720).empty());
    // Enabled again, so that the lost card is the only reason left for the camera to draw nothing.
    c.leftCamera->SetEnabled(true);
    c.t.engine().Destroy(c.left);
    c.t.Frames(1);
    EXPECT_TRUE(ScreenAreaViews(1280, 720).empty()) << "its card is gone";
    EXPECT_EQ(Camera::Main(), main) << "nor does it take the frame then";
}

} // namespace
} // namespace kivrana
