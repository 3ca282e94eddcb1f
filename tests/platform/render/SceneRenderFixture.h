#pragma once

// A scene renderer on a hidden window's GL context, with a camera looking at a point half a metre
// over the middle and the sun, and boxes put up where a test wants them.

#include "platform/render/Camera.h"
#include "platform/render/HiddenGlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kivrana::test {

class SceneRenderFixture : public HiddenGlTest {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    explicit SceneRenderFixture(const Vector3& eye) : HiddenGlTest(kWidth, kHeight), eye_(eye) {}

    void SetUp() override {
        HiddenGlTest::SetUp();
        if (!Ready()) {
            return;
        }
        std::string error;
        renderer_ = SceneRenderer::Create(&error);
        ASSERT_TRUE(renderer_) << error;
        renderer_->SetQuality(3);
        GameObject* cam = engine_.Create("Camera");
        cam->GetTransform()->SetPosition(eye_);
        cam->GetTransform()->LookAt({0, 0.5f, 0});
        camera_ = cam->AddComponent<Camera>();
        GameObject* sun = engine_.Create("Sun");
        sun->GetTransform()->SetEulerAngles({40, 60, 0});
        sun_ = sun->AddComponent<Light>();
        sun_->type = LightType::Directional;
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

    // The frame's pixel, red first, where the camera sees a world point.
    const uint8_t* PixelAt(const std::vector<uint8_t>& frame, const Vector3& world) const {
        Vector3 p = camera_->WorldToScreenPoint(world);
        size_t x = size_t(p.x * kWidth / 1280.0f), y = size_t(p.y * kHeight / 720.0f);
        return frame.data() + (y * kWidth + x) * 4;
    }

    TestEngine engine_;
    std::unique_ptr<SceneRenderer> renderer_;
    Camera* camera_ = nullptr;
    Light* sun_ = nullptr;

private:
    Vector3 eye_;
};

} // namespace kivrana::test
