/*
 * Turns one pointer or a pair of input axes into a deflection and moves the knob to match. A press
 * stores the pointer id and the stick's centre, drags by that pointer update the deflection
 * through Follow, and release or disabling clears both. FrameStep places the knob from Deflection,
 * so pad input moves it too.
 */
#include "platform/canvas/AnalogStick.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"

namespace kivrana {

namespace {

float PadAxis(const std::string& axis) {
    return axis.empty() ? 0.0f : Mathf::Clamp(Input::GetAxis(axis), -1.0f, 1.0f);
}

} // namespace

Vector2 AnalogStick::Deflection() const {
    if (IsHeld()) {
        return deflection_;
    }
    return {PadAxis(padX), PadAxis(padY)};
}

void AnalogStick::OnPointerDown(const PointerEvent& e) {
    if (IsHeld()) {
        return;
    }
    std::optional<ElementBox> box = CanvasModule::BoxOf(*GetGameObject());
    // Without a box there is no centre to measure from, so the press is not taken.
    if (!box) {
        return;
    }
    pointer_ = e.pointerId;
    centre_ = box->centre;
    Follow(e.position);
}

void AnalogStick::OnPointerDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) {
        Follow(e.position);
    }
}

void AnalogStick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) {
        OnDisabled();
    }
}

void AnalogStick::OnDisabled() {
    pointer_ = -1;
    deflection_ = {};
    if (Transform* k = knob.Get()) {
        k->SetLocalPosition({0, 0, 0});
    }
}

void AnalogStick::Follow(Vector2 point) {
    // Guards the division when reach is 0 or less. With reach 60, a point 30 right of and 90 above
    // the centre gives (0.5, 1); the axes are clamped separately, so a corner can reach (1, 1).
    const float r = reach > 0 ? reach : 1;
    deflection_ = {Mathf::Clamp((point.x - centre_.x) / r, -1.0f, 1.0f),
                   Mathf::Clamp((point.y - centre_.y) / r, -1.0f, 1.0f)};
}

void AnalogStick::FrameStep() {
    if (Transform* k = knob.Get()) {
        const Vector2 d = Deflection();
        k->SetLocalPosition({d.x * reach, d.y * reach, 0});
    }
}

KIVRANA_COMPONENT(AnalogStick) {
    KV_FIELD(knob);
    KV_FIELD(reach);
    KV_FIELD(padX);
    KV_FIELD(padY);
}

} // namespace kivrana
