/*
 * Runs the shared wheel drive: the starting pitch is set before the engine sound plays, physics
 * steps drive the wheels, and frames bend the pitch to the throttle.
 */
#include "machines/CarControllerEX.h"

namespace kivrana {

void CarControllerEX::Start() {
    StartDrive();
    if (audioSourceCar) {
        audioSourceCar->Play();
    }
}

void CarControllerEX::PhysicsStep() {
    DriveStep();
}

void CarControllerEX::FrameStep() {
    SoundCar();
}

KIVRANA_COMPONENT(CarControllerEX) {
    RegisterDriveHead(type);
    RegisterDriveTail(type);
}

} // namespace kivrana
