// The scene renderer's light: what local lights reach, textures, and particles drawn as one batch.

#include "platform/render/Camera.h"
#include "platform/render/HiddenGlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneRenderer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// Half of 1280x720, the space in which WorldToScreenPoint gives its points, so At scales both axes
// by the same factor.
constexpr int kWidth = 640, kHeight = 360;

class SceneLightingTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT returns from here at once and the test body does not run, but
    // gtest still calls TearDown. The GL context has to be open before SceneRenderer::Create,
    // which makes its GL objects in it.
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
        cam->GetTransform()->SetPosition({0, 5, -12});
        cam->GetTransform()->LookAt({0, 0.5f, 0});
        camera_ = cam->AddComponent<Camera>();
        // The background is one flat colour, so a pixel that differs from it shows that something
        // was drawn there.
        camera_->clearFlags = CameraClearFlags::SolidColor;
        GameObject* sun = engine_.Create("Sun");
        sun->GetTransform()->SetEulerAngles({40, 60, 0});
        sun->AddComponent<Light>()->type = LightType::Directional;
    }
    // The renderer goes while the context is still open. Resetting a null pointer does nothing, so
    // this also holds after a skipped SetUp.
    void TearDown() override { renderer_.reset(); }

    // Returns the renderer so that a test can still change the box, as the long one's size or the
    // swapped material below.
    MeshRenderer* Box(const Vector3& at, std::shared_ptr<Material> material) {
        GameObject* o = engine_.Create("Box");
        o->GetTransform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(0, std::move(material));
        return r;
    }

    // Renders the scene as it stands now, without advancing the engine. The result holds four
    // bytes per pixel, and At reads its rows from the bottom up, as screen points count.
    std::vector<uint8_t> Frame() {
        renderer_->Render(kWidth, kHeight);
        return renderer_->ReadFrame();
    }

    // The brightness where the camera sees a world point, or its red alone.
    int At(const std::vector<uint8_t>& frame, const Vector3& world, bool redOnly = false) const {
        // A point at the centre of the screen, (640, 360), becomes pixel (320, 180) and byte (180
        // * 640 + 320) * 4 = 462080. The index is not clamped, so the point must lie in front of
        // the camera and inside the view.
        Vector3 p = camera_->WorldToScreenPoint(world);
        size_t x = size_t(p.x * kWidth / 1280.0f), y = size_t(p.y * kHeight / 720.0f);
        const uint8_t* c = frame.data() + (y * kWidth + x) * 4;
        return redOnly ? c[0] : c[0] + c[1] + c[2];
    }

    // Members are destroyed in reverse order, so the context declared first outlives the engine
    // and the renderer.
    test::HiddenGlContext gl_;
    test::TestEngine engine_;
    std::unique_ptr<SceneRenderer> renderer_;
    Camera* camera_ = nullptr;
};

// A lamp's light falls on the box within its range, and on the one whose centre lies beyond it
// but whose side comes within it; the box beyond it is drawn exactly as without the lamp.
TEST_F(SceneLightingTest, AnObjectOutOfALightsRangeGetsNothingFromIt) {
    auto grey = std::make_shared<Material>(Color::FromBytes(120, 125, 130));
    // The lamp below stands at (-2.5, 0.5, -1.8) with a range of 3. The near box's face is 1.3
    // from it, while the far box's closest edge, at x 3.3 and z 1, is about 6.4 away.
    const Vector3 near{-2.5f, 0.5f, 0}, edge{1.0f, 0.5f, -0.5f}, far{3.8f, 0.5f, 1.5f};
    Box(near, grey);
    Box(far, grey);
    // A long one: its centre 3.7 m from the lamp, its left end 2.3 m.
    Box(edge, grey)->size = {3, 1, 1};
    // Taken before the lamp exists, so that the lamp is the only difference between the two
    // frames.
    std::vector<uint8_t> dark = Frame();
    GameObject* lamp = engine_.Create("Lamp");
    lamp->GetTransform()->SetPosition({-2.5f, 0.5f, -1.8f});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 3.0f;
    light->intensity = 3;
    // Mostly red light: close to the end of the range the gain in green and blue is slight, which
    // is why the long box is compared by its red alone.
    light->color = Color(1, 0.3f, 0.2f);
    std::vector<uint8_t> lit = Frame();
    // The point on the long box is (-0.4, 0.5, -1), about 2.25 from the lamp and so within its
    // range of 3.
    const Vector3 nearFace = near + Vector3{0, 0, -0.5f}, edgeSide = edge + Vector3{-1.4f, 0, -0.5f};
    EXPECT_GT(At(lit, nearFace), At(dark, nearFace) + 60);
    EXPECT_GT(At(lit, edgeSide, true), At(dark, edgeSide, true) + 8)
        << "the centre is beyond the range, the side within";
    size_t changed = 0;
    // Opposite corners of the far box's front face, at z 1. The loops stay a pixel or more inside
    // them, so that blended edge pixels are not compared.
    Vector3 lo = camera_->WorldToScreenPoint(far + Vector3{-0.5f, -0.5f, -0.5f});
    Vector3 hi = camera_->WorldToScreenPoint(far + Vector3{0.5f, 0.5f, -0.5f});
    for (int y = int(lo.y * kHeight / 720) + 1; y < int(hi.y * kHeight / 720) - 1; ++y) {
        for (int x = int(lo.x * kWidth / 1280) + 1; x < int(hi.x * kWidth / 1280) - 1; ++x) {
            size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
            // Adds one per pixel however many of its channels differ, and a difference of a single
            // level counts. Alpha is left out.
            changed += lit[i] != dark[i] || lit[i + 1] != dark[i + 1] || lit[i + 2] != dark[i + 2];
        }
    }
    EXPECT_EQ(changed, 0u) << "the far box's face";
}

// A textured material keeps its colour on average, and shows its texture's detail.
TEST_F(SceneLightingTest, ATextureVariesTheSurfaceAroundTheMaterialsColour) {
    auto plain = std::make_shared<Material>(Color::FromBytes(150, 105, 60));
    auto wood = std::make_shared<Material>(Color::FromBytes(150, 105, 60));
    wood->texture = SurfaceTexture::Wood;
    wood->textureScale = 1.0f;
    MeshRenderer* box = Box({0, 1, 0}, plain);
    box->size = {3, 2, 0.2f};
    // Reads a row of points across the front face, which lies at z -0.1 because the box is 0.2
    // deep. The row runs from x -1.2 to 1.2, inside the face's edges at -1.5 and 1.5.
    auto face = [&](const std::vector<uint8_t>& frame) {
        std::vector<int> values;
        for (float x = -1.2f; x <= 1.2f; x += 0.05f) {
            values.push_back(At(frame, {x, 1.2f, -0.1f}));
        }
        return values;
    };
    std::vector<int> a = face(Frame());
    box->SetSharedMaterial(0, wood);
    std::vector<int> b = face(Frame());
    auto mean = [](const std::vector<int>& v) {
        double s = 0;
        for (int x : v) {
            s += x;
        }
        return s / double(v.size());
    };
    auto spread = [](const std::vector<int>& v) {
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi - *lo;
    };
    // The values are sums of three channels, so 6 allows about two levels of rounding in each.
    EXPECT_LE(spread(a), 6) << "a plain face is one colour";
    EXPECT_GT(spread(b), 40) << "planks and grain";
    // With a plain mean of 300, the textured mean may lie between 240 and 360.
    EXPECT_NEAR(mean(b), mean(a), mean(a) * 0.2);
}

// However many systems, their particles go to the screen in one draw.
TEST_F(SceneLightingTest, EveryParticleOfEverySystemIsDrawnInOneBatch) {
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        GameObject* o = engine_.Create("Smoke");
        o->GetTransform()->SetPosition({x, 1, 0});
        auto* s = o->AddComponent<ParticleSystem>();
        // The limit equals the number emitted, so the three systems together hold exactly the 30
        // particles counted below.
        s->maxParticles = 10;
        s->Emit(10);
    }
    std::vector<uint8_t> frame = Frame();
    EXPECT_EQ(renderer_->LastStats().particleDraws, 1);
    EXPECT_EQ(renderer_->LastStats().particles, 30);
    EXPECT_NE(At(frame, {0, 1, 0}), At(frame, {0, 3.5f, 0})) << "the smoke shows against the background";
}

} // namespace
} // namespace kivrana
