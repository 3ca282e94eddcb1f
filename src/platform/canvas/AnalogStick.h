#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <string>

namespace kivrana {

// An on-screen stick. The first pointer pressed on it takes it (one pointer a stick, so two thumbs
// work two sticks) and the deflection follows that pointer from the stick's centre: each axis
// -1..1 at reach canvas units, held at 1 beyond, y up. Released, or hidden, it springs back to the
// centre. With no pointer on it, the input axes padX and padY (a game pad's stick) deflect it. The
// knob is drawn where the deflection puts it.
class AnalogStick : public Component, public PointerHandler {
public:
    Ref<Transform> knob; // a child of the stick
    float reach = 60;
    std::string padX, padY; // input axes; empty: none

    Vector2 Deflection() const;
    bool IsHeld() const { return pointer_ >= 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisabled() override;
    void FrameStep() override;

private:
    void Follow(Vector2 point);

    int pointer_ = -1;
    Vector2 centre_;
    Vector2 deflection_;
};

} // namespace kivrana
