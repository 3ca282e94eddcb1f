/*
 * Checks how ParseCommandLine turns a list of arguments into LaunchOptions, first with one long
 * list that must be taken whole, then with short lists that must each be refused. The call answers
 * with a bool and fills two out parameters, so the options are read after a success and the error
 * text after a refusal. Nothing carries over from one call to the next.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless",
                                  "--scene",
                                  "Levels",
                                  "--frames",
                                  "10",
                                  "--data-dir",
                                  "D",
                                  "--resources",
                                  "R",
                                  "--input",
                                  "in.json",
                                  "--set",
                                  "Coins=-5",
                                  "--set",
                                  "a=1",
                                  "--dump-prefs",
                                  "--screenshot",
                                  "s.png",
                                  "--seed",
                                  "42",
                                  "--dump-scene",
                                  "--trace",
                                  "Hook",
                                  "--trace",
                                  "Crane"},
                                 &o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Levels");
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_EQ(o.resourcesDir, "R");
    EXPECT_EQ(o.inputFile, "in.json");
    // Stops the test here if the count is wrong, since indexing a shorter vector below would be
    // undefined.
    ASSERT_EQ(o.sets.size(), 2u);
    // "Coins=-5" is split at the equals sign and keeps the minus of its value. The extra
    // parentheses are needed because the macro would otherwise take the comma between the template
    // arguments as its own.
    EXPECT_EQ(o.sets[0], (std::pair<std::string, int32_t>{"Coins", -5}));
    EXPECT_TRUE(o.dumpPrefs);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.dumpScene);
    // A repeated --trace adds to the list in the order given rather than replacing the earlier
    // name.
    EXPECT_EQ(o.traces, (std::vector<std::string>{"Hook", "Crane"}));
}

TEST(CommandLine, RefusesBadOptionsNamingThem) {
    // The fragments name the option and mostly quote the refused value as it was typed.
    // 99999999999 is refused because it does not fit the int32_t a --set value is kept in, whose
    // largest value is 2147483647.
    struct Case {
        std::vector<std::string> args;
        const char* expect;
    } cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "option --frames: \"ten\""},
        {{"--frames", "-1"}, "option --frames: \"-1\""},
        {{"--set", "Coins"}, "option --set: \"Coins\""},
        {{"--set", "=3"}, "option --set: \"=3\""},
        {{"--set", "Coins=99999999999"}, "option --set: \"Coins=99999999999\""},
        {{"--seed", "x"}, "option --seed: \"x\""},
        {{"--scene", ""}, "option --scene needs a scene name"},
        // An empty path would quietly mean the default (the player's own data folder).
        {{"--input", ""}, "option --input needs a file name, not an empty one"},
        {{"--resources", ""}, "option --resources needs a folder, not an empty one"},
        {{"--data-dir", ""}, "option --data-dir needs a folder, not an empty one"},
        {{"--screenshot", ""}, "option --screenshot needs a file name, not an empty one"},
        {{"--trace", ""}, "option --trace needs an object name, not an empty one"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier refusal cannot satisfy a later
        // check.
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, &o, &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

} // namespace
} // namespace kivrana
