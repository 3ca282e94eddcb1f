// The free ride of the built game, headless: started from the menu, vehicle 1 drives into the
// garage, whose menu offers the vehicles; choosing vehicle 2 reloads the map with it.

#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

// Collects the time of each logged load of one scene, in log order, by running a regex over the
// captured error output. The closing quote after the name keeps a longer scene name from matching.
// The name goes into the pattern unescaped, so characters special to a regex would change what
// matches. With no match the result is empty, which is why callers assert the size before
// indexing.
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
    // The run starts in "Levels", so its first load is logged too; the reload after the vehicle
    // choice is the second entry.
    const std::vector<double> loads = LoadTimes(r.err, "Levels");
    ASSERT_EQ(loads.size(), 2u) << r.err;
    // The three delays sum to 3.16 s, so with 15.0 as the base the reload must fall between about
    // 18.12 and 18.20. The frame count has to carry the run past that point.
    EXPECT_NEAR(loads[1] - 15.0, 2.64 + 0.35 + 0.17, 0.04);
    // The leading newline ties the path to the start of a dump line, so an object nested under
    // another parent cannot match.
    EXPECT_NE(r.out.find("\nFreeRideLevel/Arac2 active=1"), std::string::npos);
    EXPECT_NE(r.out.find("\nFreeRideLevel/Arac1 active=0"), std::string::npos);
    EXPECT_NE(r.out.find("\nFreeRideLevel/FreeRideCanvas/FreeRideDownPanel2 active=1"), std::string::npos);
    // The key was set to 1 for this run, so 0 here shows that it changed. The newline put before
    // the output lets the key match even on the first line.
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
    // Searching for the inactive line also requires the menu to be in the dump; a missing object
    // fails the test.
    EXPECT_NE(r.out.find("\nFreeRideLevel/FreeRideCanvas/GarageMenu active=0"), std::string::npos);
    EXPECT_NE(r.out.find("\nFreeRideLevel/Arac1 active=1"), std::string::npos);
}

// Takes comma-separated JSON objects without the enclosing brackets. The temporary stream closes
// at the end of its statement, so the file is complete before the path is returned. A second call
// with the same directory overwrites the first script.
std::string WriteScript(const TempDir& dir, const std::string& events) {
    const std::string path = (dir.Path() / "script.json").string();
    std::ofstream(path) << "{\"events\": [" << events << "]}";
    return path;
}

// Matches a whole line: "AracSecimi=0" is not found in "AracSecimi=01". The last line counts only
// if the text ends in a newline.
bool Has(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// A scene dump's line for the object at path.
bool Shown(const std::string& dump, const std::string& path) {
    // False means either inactive or absent from the dump, so an EXPECT_FALSE on a mistyped path
    // would still pass.
    return ("\n" + dump).find("\n" + path + " active=1 ") != std::string::npos;
}

TEST(LevelFreeRide, TheMenuCardStartsTheFreeRideInTheLevelScene) {
    TempDir dir;
    const std::string script = WriteScript(dir, R"({"t": 0.5, "click": "FreeRidePlayButton"})");
    RunResult r = RunKivrana("--headless --scene Menu --frames 300 --dump-prefs --dump-scene --data-dir " +
                                 dir.Path().string() + " --input " + script +
                                 " --set CraneLevelAc=3 --set ForkliftLevelAc=7 --set AracSecimi=3",
                             (dir.Path() / "err.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> loads = LoadTimes(r.err, "Levels");
    ASSERT_EQ(loads.size(), 1u) << r.err;
    // Counted from the click at 0.5 s, the delays sum to 3.20 s, putting the load near 3.70.
    EXPECT_NEAR(loads[0] - 0.5, 2.64 + 0.35 + 0.21, 0.04);
    for (const char* key : {"FreeRideLevelAc=100", "CraneLevelAc=0", "ForkliftLevelAc=0", "AracSecimi=0"}) {
        EXPECT_TRUE(Has(r.out, key)) << key << "\n" << r.out;
    }
    EXPECT_TRUE(Shown(r.out, "FreeRideLevel"));
    EXPECT_TRUE(Shown(r.out, "FreeRideLevel/Arac3"));
    EXPECT_FALSE(Shown(r.out, "LevelsCanvas/LevelsPanel"));
    EXPECT_TRUE(Shown(r.out, "LevelsCanvas/FreeRideLevelsPanel"));
}

// The map scene has the same garage; its vehicle choice continues in "Levels".
TEST(LevelFreeRide, TheFreeRideSceneGarageHandsTheChoiceToTheLevelScene) {
    TempDir dir;
    const std::string script =
        WriteScript(dir, R"({"t": 1.0, "click": "GarageButton"}, {"t": 5.0, "click": "GarageVehicle2"})");
    RunResult r = RunKivrana(
        "--headless --scene FreeRide --frames 600 --dump-prefs --dump-scene --data-dir " +
            dir.Path().string() + " --input " + script + " --set FreeRideLevelAc=100 --set AracSecimi=3",
        (dir.Path() / "err.txt").string());
    // The click on vehicle 2 fails the run unless the garage menu is on screen by then.
    ASSERT_EQ(r.status, 0) << r.err;
    // This run starts in "FreeRide", so the only "Levels" load is the one the choice causes, near
    // 5.0 + 3.16 = 8.16 s.
    const std::vector<double> loads = LoadTimes(r.err, "Levels");
    ASSERT_EQ(loads.size(), 1u) << r.err;
    EXPECT_NEAR(loads[0] - 5.0, 2.64 + 0.35 + 0.17, 0.04);
    EXPECT_TRUE(Shown(r.out, "FreeRideLevel/Arac2"));
    EXPECT_TRUE(Has(r.out, "AracSecimi=0"));
}

TEST(LevelFreeRide, RestartingTheFreeRideSceneKeepsEveryKey) {
    TempDir dir;
    const std::string script = WriteScript(dir, R"({"t": 1.0, "click": "RestartButton"})");
    RunResult r =
        RunKivrana("--headless --scene FreeRide --frames 360 --dump-prefs --dump-scene --data-dir " +
                       dir.Path().string() + " --input " + script +
                       " --set FreeRideLevelAc=100 --set AracSecimi=1 --set CraneLevelAc=4",
                   (dir.Path() / "err.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> loads = LoadTimes(r.err, "FreeRide");
    ASSERT_EQ(loads.size(), 2u) << r.err;
    EXPECT_NEAR(loads[1] - 1.0, 2.64 + 0.35 + 0.21, 0.04);
    EXPECT_TRUE(Has(r.out, "FreeRideLevelAc=100"));
    EXPECT_TRUE(Has(r.out, "CraneLevelAc=4"));
    // The reloaded map drew a vehicle of its own: exactly one is driven.
    int driven = 0;
    // In this scene the vehicles are looked up at the root, without the "FreeRideLevel/" prefix.
    // Counting them keeps the check independent of which one was drawn.
    for (const char* v : {"Arac1", "Arac2", "Arac3"}) {
        driven += Shown(r.out, v) ? 1 : 0;
    }
    EXPECT_EQ(driven, 1) << r.out;
}

} // namespace
} // namespace kivrana::test
