/*
 * Tests the two orbit cameras that listen to a KeyController: which target they follow, how pitch
 * and distance are limited, and how the camera key freezes them. OrbitRig puts two bare targets 20
 * m apart, so the camera's position alone tells which one it follows. Changes to fields or input
 * show once a frame has run.
 */
#include "cameras/CameraOrbitCar.h"
#include "cameras/CamCabine.h"
#include "cameras/KeysRig.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

struct OrbitRig : KeysRig {
    OrbitRig() {
        keys->cameraOnMouse = KeyCode::M;
        cam = t.Create("Cam")->AddComponent<CameraOrbitCar>();
        cam->keyControllerScript = keys;
        truck = t.Create("Truck")->GetTransform();
        truck->SetPosition({10, 0, 0});
        crane = t.Create("Crane")->GetTransform();
        crane->SetPosition({-10, 0, 0});
        cam->truckCam = truck;
        cam->craneCam = crane;
    }
    Vector3 Pos() const { return cam->GetTransform()->Position(); }
    CameraOrbitCar* cam = nullptr;
    Transform* truck = nullptr;
    Transform* crane = nullptr;
};

TEST(CameraOrbitCar, FollowsTheTargetTheSwitchesChoose) {
    OrbitRig rig;
    rig.t.Frames(1);
    EXPECT_FALSE(Input::CursorLocked()) << "the pointer stays free for the buttons";
    // With both angles at zero the camera stands 6 m from its target towards -z. The crane is the
    // target until FollowTruck is called.
    EXPECT_LT(Vector3::Distance(rig.Pos(), {-10, 0, -6}), 1e-4f);
    rig.cam->FollowTruck(true);
    rig.t.Frames(1);
    EXPECT_LT(Vector3::Distance(rig.Pos(), {10, 0, -6}), 1e-4f);
}

TEST(CameraOrbitCar, PitchIsClampedAndScrollStopsShortOfTheTarget) {
    OrbitRig rig;
    rig.cam->orbit.y = 400;
    rig.t.Frames(1);
    EXPECT_FLOAT_EQ(rig.cam->orbit.y, 40);
    // Seven notches from 6 would end at -1; the distance stops at 1.
    for (int i = 0; i < 7; ++i) {
        rig.t.engine().GetInput().AddScroll(1);
        rig.t.Frames(1);
    }
    EXPECT_FLOAT_EQ(rig.cam->orbit.distance, 1) << "a bare target: a metre off it";
    // -400 becomes -40 after one turn and is raised to -30; 370 becomes 10, which is in range.
    EXPECT_FLOAT_EQ(ClampAngle(-400, -30, 85), -30);
    EXPECT_FLOAT_EQ(ClampAngle(370, -30, 85), 10);
}

TEST(CameraOrbitCar, MouseReleaseKeyFreezesThenRestoresFixedSpeeds) {
    OrbitRig rig;
    rig.cam->orbit.xSpeed = 10;
    rig.t.Frames(1);
    rig.Key(KeyCode::M, true);
    EXPECT_FLOAT_EQ(rig.cam->orbit.xSpeed, 0);
    EXPECT_FALSE(Input::CursorLocked());
    float x = rig.cam->orbit.x;
    rig.t.engine().GetInput().AddMouseDelta(5, 0);
    rig.t.Frames(1);
    EXPECT_FLOAT_EQ(rig.cam->orbit.x, x);
    rig.Key(KeyCode::M, false);
    // The release sets fixed speeds and doesn't bring back the 10 set above.
    EXPECT_FLOAT_EQ(rig.cam->orbit.xSpeed, 250);
    EXPECT_FLOAT_EQ(rig.cam->orbit.ySpeed, 120);
    EXPECT_FALSE(Input::CursorLocked()) << "its release locks nothing either";
}

TEST(CamCabine, OrbitsTheCabinAndAbsentTargetSkipsOnlyTheOrbit) {
    KeysRig rig;
    TestEngine& t = rig.t;
    rig.keys->cameraOnMouse = KeyCode::M;
    auto* cam = t.Create("Cab")->AddComponent<CamCabine>();
    cam->keyControllerScript = rig.keys;
    cam->orbit.y = 400;
    t.Frames(1);
    // Without a cabin the pitch isn't even clamped, yet the key below still zeroes the speed.
    EXPECT_FLOAT_EQ(cam->orbit.y, 400);
    rig.Key(KeyCode::M, true);
    EXPECT_FLOAT_EQ(cam->orbit.xSpeed, 0);
    cam->cabina = t.Create("Cabin")->GetTransform();
    t.Frames(1);
    EXPECT_FLOAT_EQ(cam->orbit.y, 40);
    EXPECT_LT(
        Vector3::Distance(cam->GetTransform()->Position(), Quaternion::Euler(40, 0, 0) * Vector3(0, 0, -6)),
        1e-4f);
}

} // namespace
} // namespace kivrana::test
