/*
 * Drives a small car over floors with different surfaces and checks that the dust from a rear
 * wheel depends on the surface and on the torque. The floor gets its look before the car is made,
 * and the car settles for a second. The test then drives, eases off, coasts and brakes in that
 * order, each step starting from the motion the last one left.
 */
#include "scenery/WheelDust.h"

#include "platform/physics/PhysicsTestSupport.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace kivrana::test {
namespace {

struct Case {
    const char* name;
    std::optional<SurfaceTexture> surface;
    float torque; // on each rear wheel
    bool dusty;
};

// A small car on a floor drawn with the case's surface, driven by its rear wheels; the dust watches
// the rear left one.
class WheelDustTest : public PhysicsTest, public ::testing::WithParamInterface<Case> {
protected:
    WheelDustTest() {
        GameObject* floor = Floor();
        auto look = std::make_shared<Material>(Color(0.6f, 0.5f, 0.4f));
        look->texture = GetParam().surface;
        floor->AddComponent<MeshRenderer>()->materials = {look};
        car = MakeVehicle({0, 0, 0});
        GameObject* d = t.Create("Dust", car.root->GetTransform());
        dust = d->AddComponent<ParticleSystem>();
        auto* watcher = d->AddComponent<WheelDust>();
        watcher->wheel = car.wheels[2];
        watcher->dust = dust;
        t.RunFor(1.0);
    }
    Vehicle car;
    ParticleSystem* dust = nullptr;
};

TEST_P(WheelDustTest, ADrivenWheelThrowsDustOnDirtOnlyAndMoreTheHarderItPushes) {
    const Case& c = GetParam();
    car.Drive(c.torque);
    t.RunFor(1.0);
    // Makes sure that a case without dust is not simply a car standing still. The reverse case has
    // to pass the same bound, so the speed is taken without a sign.
    ASSERT_GT(car.Speed(), 0.5f) << "the car drives";
    EXPECT_EQ(dust->emissionRate > 0, c.dusty) << dust->emissionRate;
    EXPECT_EQ(dust->Pool().Alive() > 0, c.dusty);
    if (!c.dusty) {
        return;
    }
    const float hard = dust->emissionRate;
    // A quarter of the torque, 300 down to 75, must cut the rate to less than half.
    car.Drive(c.torque * 0.25f);
    t.RunFor(0.2);
    EXPECT_LT(dust->emissionRate, hard * 0.5f) << "a lighter foot throws less";
    car.Drive(0);
    t.RunFor(0.2);
    EXPECT_EQ(dust->emissionRate, 0) << "coasting";
    // The wheel throws nothing more by now; the two seconds let the particles already in the air
    // die out.
    car.Brake(1e5f);
    t.RunFor(2.0);
    EXPECT_EQ(dust->Pool().Alive(), 0) << "the dust settled";
}

INSTANTIATE_TEST_SUITE_P(Grounds, WheelDustTest,
                         ::testing::Values(Case{"Dirt", SurfaceTexture::Dirt, 300, true},
                                           Case{"DirtInReverse", SurfaceTexture::Dirt, -300, true},
                                           Case{"Asphalt", SurfaceTexture::Asphalt, 300, false},
                                           Case{"Grass", SurfaceTexture::Grass, 300, false},
                                           Case{"UntexturedGround", std::nullopt, 300, false}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // googletest accepts only letters, digits and underscores in this
                             // name, and no duplicates within the suite.
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace kivrana::test
