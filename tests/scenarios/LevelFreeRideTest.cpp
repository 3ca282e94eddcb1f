// The free ride of the built game, headless: vehicle 1 drives into the garage, whose menu offers
// the vehicles; choosing vehicle 2 reloads the map with it.

#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

std::vector<double> LoadTimes(const std::string& err, const std::string& scene) {
    std::vector<double> times;
    std::regex line("scene \"" + scene + "\" loaded at t=([0-9.]+)");
    for (std::sregex_iterator it(err.begin(), err.end(), line), end; it != end; ++it) {
        times.push_back(std::stod((*it)[1]));
    }
    return times;
}

TEST(LevelFreeRide, DrivingIntoTheGarageAndChoosingVehicleTwoReloadsTheMapWithIt) {
    TempDir dir;
    const std::string script = std::string(KIVRANA_TESTS_DIR) + "/scenarios/levels/FreeRideGarage.json";
    RunResult r = RunKivrana("--headless --scene Levels --frames 1260 --dump-prefs --dump-scene --data-dir " +
                                 dir.Path().string() + " --input " + script +
                                 " --set FreeRideLevelAc=100 --set AracSecimi=1",
                             (dir.Path() / "err.txt").string());
    // The click on vehicle 2 fails the run unless the garage menu is on screen by then.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> loads = LoadTimes(r.err, "Levels");
    ASSERT_EQ(loads.size(), 2u) << r.err;
    EXPECT_NEAR(loads[1] - 15.0, 2.64 + 0.35 + 0.17, 0.04);
    EXPECT_NE(r.out.find("\nFreeRideLevel/Arac2 active=1"), std::string::npos);
    EXPECT_NE(r.out.find("\nFreeRideLevel/Arac1 active=0"), std::string::npos);
    EXPECT_NE(r.out.find("\nFreeRideLevel/FreeRideCanvas/FreeRideDownPanel2 active=1"), std::string::npos);
    EXPECT_NE(("\n" + r.out).find("\nAracSecimi=0\n"), std::string::npos) << r.out;
    // Vehicle 2 is driven, so no parking place shows a copy of it.
    for (int place = 2; place <= 4; ++place) {
        EXPECT_NE(r.out.find("/Park" + std::to_string(place) + "Arac2 active=0"), std::string::npos) << place;
    }
}

TEST(LevelFreeRide, WithoutDrivingThereTheGarageMenuStaysClosed) {
    TempDir dir;
    RunResult r = RunKivrana("--headless --scene Levels --frames 600 --dump-scene --data-dir " +
                                 dir.Path().string() + " --set FreeRideLevelAc=100 --set AracSecimi=1",
                             (dir.Path() / "err.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nFreeRideLevel/FreeRideCanvas/GarageMenu active=0"), std::string::npos);
    EXPECT_NE(r.out.find("\nFreeRideLevel/Arac1 active=1"), std::string::npos);
}

TEST(LevelFreeRide, TheFreeRideSceneDrivesVehicleOne) {
    TempDir dir;
    RunResult r =
        RunKivrana("--headless --scene FreeRide --frames 120 --dump-scene --data-dir " + dir.Path().string(),
                   (dir.Path() / "err.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nArac1 active=1"), std::string::npos);
    EXPECT_NE(r.out.find("\nArac2 active=0"), std::string::npos);
    EXPECT_NE(r.out.find("\nArac3 active=0"), std::string::npos);
}

} // namespace
} // namespace kivrana::test
