#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Matrix.h"

#include <cstdint>

namespace kivrana {

enum class CameraClearFlags : int32_t { Skybox, SolidColor };

// A perspective camera looking along its forward axis. Of the enabled cameras, the one with the
// highest depth draws the scene; a camera given a screen area draws besides, into that area.
class Camera final : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::FromBytes(170, 200, 235);
    // When set, the camera draws into the on-screen box of this canvas element while it is shown,
    // under the canvas: a picture inside the screen UI. Such a camera is never the main one.
    Ref<GameObject> screenArea;

    bool DrawsIntoScreenArea() const { return !(screenArea.id == ObjectId{}); }

    // The camera that draws the whole frame (null when none is enabled).
    static Camera* Main();

    // Width over height of the picture (set by the window; 16:9 without one).
    float Aspect() const { return aspect_; }
    void SetAspect(float aspect) { aspect_ = aspect; }
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    // A world point in canvas units of a 1280 x 720 reference (x right, y up, z: metres in front).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    float aspect_ = 16.0f / 9.0f;
};

} // namespace kivrana
