/*
 * Keeps enabled cameras in RenderWorld's list, picks the main one from it and derives the view and
 * projection matrices. Those matrices are computed on request from the transform and fields, so
 * changes show at once.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/render/RenderWorld.h"

namespace kivrana {

KIVRANA_COMPONENT(Camera) {
    type.Enum<CameraClearFlags>({{"Skybox", 0}, {"SolidColor", 1}});
    KV_FIELD(fieldOfView).Min(1).Max(179);
    KV_FIELD(nearClipPlane).Min(0.001);
    KV_FIELD(farClipPlane).Min(0.01);
    KV_FIELD(depth);
    KV_FIELD(clearFlags);
    KV_FIELD(backgroundColor);
    KV_FIELD(screenArea);
}

Camera::~Camera() {
    RenderWorld::Leave(RenderWorld::Get().cameras, this);
}

void Camera::OnEnabled() {
    RenderWorld::Join(RenderWorld::Get().cameras, this);
}

void Camera::OnDisabled() {
    RenderWorld::Leave(RenderWorld::Get().cameras, this);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : RenderWorld::Get().cameras) {
        if (c->DrawsIntoScreenArea()) {
            continue;
        }
        // The strict comparison leaves the earlier camera in the list as the winner when depths
        // are equal.
        if (!best || c->depth > best->depth) {
            best = c;
        }
    }
    return best;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4::View(t->Position(), t->Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    float nearPlane = nearClipPlane;
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 uses 0.31.
    float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
    return Matrix4::Perspective(fieldOfView, aspect_, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 view = ViewMatrix().MultiplyPoint(world);
    auto clip = ProjectionMatrix().Project(view);
    // Avoids dividing by zero for points level with the camera. A point straight ahead lands at
    // (640, 360).
    float w = std::abs(clip[3]) < 1e-6f ? 1e-6f : clip[3];
    return {(clip[0] / w * 0.5f + 0.5f) * 1280.0f, (clip[1] / w * 0.5f + 0.5f) * 720.0f, view.z};
}

} // namespace kivrana
