#pragma once

#include "machines/WheelDrive.h"

namespace kivrana {

// The plain wheel controller: no key table, no horn, no gauge; brakes on Left Shift.
class CarControllerEX : public WheelDrive {
public:
    void Start() override;
    void PhysicsStep() override;
    void FrameStep() override;

protected:
    KeyCode HandBrakeKey() const override { return KeyCode::LeftShift; }
};

} // namespace kivrana
