#include "platform/render/Camera.h"
#include "platform/render/HiddenGlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr Color kYellow = Color::FromBytes(245, 190, 30);
constexpr Color kGround = Color::FromBytes(150, 135, 110);

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// A scene renderer on a hidden window's GL context, drawing boxes on the ground under the sun.
class BatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::XvfbDisplay::Available()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        std::string error;
        ASSERT_TRUE(gl_.Open(kWidth, kHeight, &error)) << error;
        renderer_ = SceneRenderer::Create(&error);
        ASSERT_TRUE(renderer_) << error;
        renderer_->SetQuality(3);

        GameObject* cam = engine_.Create("Camera");
        cam->GetTransform()->SetPosition({0, 4, -9});
        cam->GetTransform()->LookAt({0, 0.5f, 0});
        camera_ = cam->AddComponent<Camera>();
        GameObject* sun = engine_.Create("Sun");
        sun->GetTransform()->SetEulerAngles({40, 60, 0});
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
        light->shadows = LightShadows::Soft;
        auto* ground = engine_.Create("Ground")->AddComponent<MeshRenderer>();
        ground->mesh = MeshShape::Plane;
        ground->size = {30, 1, 30};
        ground->SetSharedMaterial(0, std::make_shared<Material>(kGround));
    }

    void TearDown() override { renderer_.reset(); }

    MeshRenderer* AddBox(const Vector3& position, std::shared_ptr<Material> material, float yaw = 0) {
        GameObject* o = engine_.Create("Box");
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetEulerAngles({0, yaw, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(0, std::move(material));
        return r;
    }

    std::vector<uint8_t> Frame() {
        renderer_->Render(kWidth, kHeight);
        return renderer_->ReadFrame();
    }

    // The frame's colour where the camera sees a world point.
    Rgba At(const std::vector<uint8_t>& frame, const Vector3& world) const {
        Vector3 p = camera_->WorldToScreenPoint(world);
        size_t x = size_t(p.x * kWidth / 1280.0f), y = size_t(p.y * kHeight / 720.0f);
        const uint8_t* c = frame.data() + (y * kWidth + x) * 4;
        return {c[0], c[1], c[2], c[3]};
    }

    test::HiddenGlContext gl_;
    test::TestEngine engine_;
    std::unique_ptr<SceneRenderer> renderer_;
    Camera* camera_ = nullptr;
};

bool Yellowish(const Rgba& c) {
    return c.r > 120 && c.r > c.g && c.g > c.b + 50;
}

// Overlapping boxes of one shared material, a mirrored one, one with its own instance, a glowing
// one, one that takes no shadows and a see-through one: batched, the frame is the same to the bit.
TEST_F(BatchingTest, BatchedFramesMatchOneDrawPerRenderer) {
    auto paint = std::make_shared<Material>(kYellow);
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(
            AddBox({float(i % 3) * 1.6f - 1.6f, 0.5f, float(i / 3) * 1.2f}, paint, float(i) * 25));
    }
    boxes[4]->GetTransform()->SetLocalScale({-1, 1, 1});
    boxes[2]->GetMaterialInstance(0)->color = Color::FromBytes(200, 40, 35);
    Material* glow = boxes[3]->GetMaterialInstance(0);
    glow->EnableKeyword("_EMISSION");
    glow->emissionColor = Color(0.3f, 0.3f, 0.6f);
    boxes[5]->receiveShadows = false;
    AddBox({-2.2f, 0.7f, -1.4f}, std::make_shared<Material>(Color(0.2f, 0.5f, 0.9f, 0.5f)));

    std::vector<uint8_t> batched = Frame();
    SceneRenderer::Stats together = renderer_->LastStats();
    renderer_->SetBatching(false);
    std::vector<uint8_t> single = Frame();
    SceneRenderer::Stats apart = renderer_->LastStats();

    // Ground, the plainly turned boxes and the mirrored one; each renderer on its own without batching.
    EXPECT_EQ(together.opaqueDraws, 3);
    EXPECT_EQ(apart.opaqueDraws, 7);
    EXPECT_EQ(together.transparentDraws, 1);
    EXPECT_EQ(together.shadowDraws, 3);
    EXPECT_EQ(apart.shadowDraws, 7);
    ASSERT_EQ(batched.size(), single.size());
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); ++i) {
        differing += batched[i] != single[i];
    }
    EXPECT_EQ(differing, 0u);

    // And the frame shows the boxes in their own colours.
    EXPECT_TRUE(Yellowish(At(batched, boxes[1]->GetTransform()->Position())));
    Rgba red = At(batched, boxes[2]->GetTransform()->Position());
    EXPECT_GT(red.r, red.g + 80);
    Rgba glowing = At(batched, boxes[3]->GetTransform()->Position() + Vector3{0, 0.45f, 0});
    EXPECT_GT(glowing.b, 120);
}

// A renderer that takes its own material instance draws with it from the next frame on: the
// shared material no longer reaches it, and a see-through instance moves it into the blended pass.
TEST_F(BatchingTest, AnOwnMaterialInstanceLeavesTheSharedLook) {
    auto paint = std::make_shared<Material>(kYellow);
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(AddBox({float(i) * 1.5f - 2.25f, 0.5f, 0}, paint));
    }
    auto centre = [&](int i) { return boxes[size_t(i)]->GetTransform()->Position(); };
    std::vector<uint8_t> before = Frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Yellowish(At(before, centre(i)))) << i;
    }

    boxes[1]->GetMaterialInstance(0)->color = Color::FromBytes(200, 40, 35);
    paint->color = Color::FromBytes(40, 90, 190);
    std::vector<uint8_t> after = Frame();
    Rgba own = At(after, centre(1));
    EXPECT_GT(own.r, own.b + 80) << "still drawn with the shared material";
    for (int i : {0, 2, 3}) {
        Rgba shared = At(after, centre(i));
        EXPECT_GT(shared.b, shared.r + 60) << i;
    }
    EXPECT_EQ(renderer_->LastStats().transparentDraws, 0);

    boxes[1]->GetMaterial()->color.a = 0.3f;
    std::vector<uint8_t> seeThrough = Frame();
    EXPECT_EQ(renderer_->LastStats().transparentDraws, 1);
    Rgba blended = At(seeThrough, centre(1));
    EXPECT_GT(blended.g, own.g + 40) << "the ground behind shows through";
    EXPECT_EQ(At(seeThrough, centre(2)), At(after, centre(2)));
}

} // namespace
} // namespace kivrana
