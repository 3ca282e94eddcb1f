/*
 * Checks how a cabin's doors and windows swing on key presses, by running frames on a headless
 * engine. The fixture builds one cabin whose left door answers L and whose right window answers P.
 * The tests tap or hold those keys, then read the door's rotation, its goal or the sounds started
 * on the cabin's source.
 */
#include "machines/Cabin.h"
#include "machines/MachineTestSupport.h"

namespace kivrana::test {
namespace {

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

class CabinTest : public MachineTest {
protected:
    CabinTest() {
        GameObject* cab = t.Create("Cabin");
        sound = Sound(cab);
        door = Part("Door_Left", cab->GetTransform());
        door->SetLocalEulerAngles({0, 15, 0});
        // Taken before the component is added, so it keeps the closed pose, 15 degrees about y,
        // that closing must come back to.
        start = door->LocalRotation();
        cabin = cab->AddComponent<Cabin>();
        cabin->doors[0].part = door;
        cabin->doors[1].part = Part("Door_Right", cab->GetTransform());
        cabin->windows[0].part = Part("Window_Left", cab->GetTransform());
        cabin->windows[1].part = Part("Window_Right", cab->GetTransform());
        cabin->doors[0].key = KeyCode::L;
        cabin->windows[1].key = KeyCode::P;
        cabin->doors[0].angle = 70;
        cabin->windows[1].angle = 40;
        cabin->doorS = sound->clip;
    }

    // The release gets a frame of its own, so that the next Tap of the same key counts as a new
    // press. The part therefore swings for two frames per call.
    void Tap(KeyCode key) {
        Hold({key});
        Frames(1);
        Release({key});
        Frames(1);
    }

    AudioSource* sound = nullptr;
    Cabin* cabin = nullptr;
    Transform* door = nullptr;
    Quaternion start;
};

TEST_F(CabinTest, TheFirstPressOpensByTheAngleAboutTheDoorsOwnUpAxisAndTheSecondClosesIt) {
    Tap(KeyCode::L);
    EXPECT_FALSE(cabin->doors[0].AtStart());
    Frames(300);
    // The swing adds to the resting angle: 15 + 70 = 85.
    EXPECT_NEAR(door->LocalEulerAngles().y, 85, 0.1f);
    Tap(KeyCode::L);
    EXPECT_TRUE(cabin->doors[0].AtStart());
    Frames(300);
    EXPECT_LT(AngleBetween(door->LocalRotation(), start), 0.1f);
}

TEST_F(CabinTest, EachPressPlaysTheDoorSoundOnceAtVolumePointSeven) {
    Hold({KeyCode::L});
    Frames(3); // held: one press
    ASSERT_EQ(sound->OneShots().size(), 1u);
    EXPECT_FLOAT_EQ(sound->OneShots()[0].volumeScale, 0.7f);
    Release({KeyCode::L});
    Frames(1);
    Tap(KeyCode::P);
    // The window's press lands on the same source as the door's, so the count goes from one to
    // two.
    EXPECT_EQ(sound->OneShots().size(), 2u);
}

TEST_F(CabinTest, ThePartSwingsSmoothlyAndNeverOvershoots) {
    Tap(KeyCode::L); // two frames of swing
    float previous = AngleBetween(door->LocalRotation(), cabin->doors[0].Goal());
    EXPECT_GT(previous, 60);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        float left = AngleBetween(door->LocalRotation(), cabin->doors[0].Goal());
        EXPECT_LE(left, previous + 1e-3f);
        previous = left;
    }
    EXPECT_LT(previous, 2);
}

TEST_F(CabinTest, APressDuringTheSwingRetargetsAtOnce) {
    Tap(KeyCode::L);
    Frames(5);
    Tap(KeyCode::L);
    // The goal is back at the start while the door itself is still on its way.
    EXPECT_LT(AngleBetween(cabin->doors[0].Goal(), start), 1e-3f);
    Frames(300);
    EXPECT_LT(AngleBetween(door->LocalRotation(), start), 0.1f);
}

} // namespace
} // namespace kivrana::test
