/*
 * Runs the game on command lines through test::RunKivrana, or through fork and exec where it has
 * to be killed, and judges it by exit status, standard output and standard error. Each test
 * prepares its own temporary folder, and what a run leaves in the data folder there is what the
 * next run of the same test starts from. Status 0 stands for a run that played out, 2 for input
 * that was refused and 3 for a run whose last save failed. Most checks search the output for a
 * fragment, so other log lines may surround it.
 */
#include "platform/core/Log.h"
#include "platform/services/MailTestServer.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/store/DataFolderLock.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

// Counts the lines that hold text, so "a\n\nb\n" gives 2: the bool added for a line is 1 when it
// is not empty and 0 when it is.
int CountLines(const std::string& text) {
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines += !line.empty();
    }
    return lines;
}

// Both runs share one data folder. The second therefore finds the opening counter the first one
// stored and shows 2, and its --set replaces the coins that the first run filled in.
TEST(GameRun, AFreshInstallFillsTheDefaultsAndCountsOpenings) {
    test::TempDir dir;
    std::string args = "--headless --frames 10 --dump-prefs --data-dir " + (dir.Path() / "data").string();
    test::RunResult first = test::RunKivrana(args, (dir.Path() / "err1").string());
    ASSERT_EQ(first.status, 0) << first.err;
    for (const char* line :
         {"Coins=500\n", "music_enabled=1\n", "notifications_enabled=1\n", "sound_enabled=1\n"}) {
        // The newline belongs to the searched text: without it "Coins=500" would also be found in
        // "Coins=5000".
        EXPECT_NE(first.out.find(line), std::string::npos) << line << " in\n" << first.out;
    }
    test::RunResult second = test::RunKivrana(args + " --set Coins=7", (dir.Path() / "err2").string());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("Coins=7\n"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("gameOpenCounter=2\n"), std::string::npos) << second.out;
}

// Scenes of a resources folder that each hold one kind of bad input.
void WriteBadResources(const test::TempDir& dir) {
    // Repeats the opening text, puts an empty object in the middle and closes as many times, so
    // nest("[", 2, "]") gives "[[{}]]".
    auto nest = [](const std::string& open, int depth, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        text += "{}";
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308.
    dir.Write("res/scenes/Huge.json", R"({"objects": [{"position": [1e400, 0, 0]}]})");
    // A relative link target is looked up from the link's own folder, so this link leads to itself
    // and cannot be resolved. The scenes folder has to exist by now, which is why a scene is
    // written first.
    std::filesystem::create_symlink("Loop.json", dir.Path() / "res/scenes/Loop.json");
    dir.Write("res/scenes/Deep.json", R"({"objects": [)" + nest(R"({"children": [)", 17000, "]}") + "]}");
    dir.Write("res/scenes/Escape.json", R"({"objects": [{"include": "../../../../../../etc/hostname"}]})");
    // Every level includes the next one twice, so the work doubles at each step: two loads of x1,
    // four of x2 and 2^24 = 16777216 of x24. Two dozen tiny files are thus enough to pass the
    // limit on includes, although no file includes itself.
    for (int i = 0; i < 24; ++i) {
        std::string next = "levels/x" + std::to_string(i + 1) + ".json";
        dir.Write("res/levels/x" + std::to_string(i) + ".json",
                  R"({"objects": [{"include": ")" + next + R"("}, {"include": ")" + next + R"("}]})");
    }
    // Ends the chain, so the includes form no cycle and a check for cycles alone would not stop
    // them.
    dir.Write("res/levels/x24.json", R"({"objects": []})");
    dir.Write("res/scenes/Twice.json", R"({"objects": [{"include": "levels/x0.json"}]})");
    dir.Write("res/prefabs/Box.json", R"({"object": {"name": "Box"}})");
    // The size is the largest int32_t value, so it parses as a number and has to be refused by its
    // range.
    dir.Write("res/scenes/Pool.json", R"({"objects": [{"components": [{"type": "ObjectPool",
        "prefab": {"template": "Box"}, "initialSize": 2147483647}]}]})");
    // The number after the # is one more than the largest int32_t, 2147483647, so it must not wrap
    // round to a negative index.
    dir.Write("res/scenes/Index.json", R"({"objects": [{"id": "a", "components": [{"type": "SetFps"},
        {"type": "GameManager", "rateGame": "@a#2147483648"}]}]})");
    // The panel itself can be read and the template inside it cannot, so the message has to lead
    // through both files to the place at fault.
    dir.Write("res/prefabs/Panel.json", R"({"object": {"children": [{"template": "Nowhere"}]}})");
    dir.Write("res/scenes/Missing.json", R"({"objects": [{"template": "Panel"}]})");
    // In a raw string the escape stays six plain characters, and the JSON parser turns it into a
    // zero character inside the name. Taken as a C string the path would end after "Mis", so the
    // message must show the character as \x00 instead.
    dir.Write("res/scenes/Nul.json", R"({"objects": [{"template": "Mis\u0000sing"}]})");
    // A name of 1048576 letters goes far beyond what a file system takes, and it also tests that
    // the message about it is cut to a bounded length.
    dir.Write("res/scenes/Long.json",
              R"({"objects": [{"template": ")" + std::string(1 << 20, 'L') + R"("}]})");
    // Lies outside the resources because it is an input script, passed with --input rather than
    // --scene.
    dir.Write("deep.json", R"({"events": [{"t": 0, "key_down": )" + nest("[", 65000, "]") + "}]}");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // game has to look at the kind of file before it reads.
    EXPECT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
}

TEST(GameRun, BadInputEndsWithStatusTwoAndOneLine) {
    test::TempDir dir;
    dir.Write("bad.json", "{\"events\": [{\"t\": 0.1, \"click\": \"NoSuchButton\"}]}");
    dir.Write("broken.json", "{\"events\": [");
    // A plain file cannot have anything beneath it, so creating the folder "blocker/sub" must
    // fail.
    dir.Write("blocker", "a file where the data directory should be");
    WriteBadResources(dir);
    // Begins with a space so that it can be appended to the arguments of a row.
    std::string data = " --data-dir " + (dir.Path() / "data").string();
    // Ends with the --scene option and a space, so that a row adds just the name of its scene.
    std::string res =
        " --resources " + (dir.Path() / "res").string() + data + " --headless --frames 5 --scene ";
    // Longer than the 255 bytes that common file systems allow for one name.
    std::string tooLong(300, 'A');
    std::string error;
    // The lock is on the temporary folder itself, while the other rows use folders below it, so it
    // is the last row that runs into it. The handle has to live until the loop is over, or that
    // row would find the folder free.
    auto held = DataFolderLock::Acquire(dir.Path(), &error);
    ASSERT_TRUE(held) << error;
    struct Case {
        std::string args;
        std::string expect;
    } cases[] = {
        {"--headless --scene Nowhere" + data, "unknown scene \"Nowhere\""},
        {"--headless --fly" + data, "unknown option \"--fly\""},
        {"--headless --frames 30 --input " + (dir.Path() / "bad.json").string() + data,
         "no shown object named \"NoSuchButton\""},
        {"--headless --input " + (dir.Path() / "broken.json").string() + data, "malformed JSON"},
        {"--headless --data-dir " + (dir.Path() / "blocker" / "sub").string(),
         "cannot create the data directory"},
        {"--headless --resources " + dir.Path().string() + data, "not a resources folder"},
        // Each kind of input that once aborted, crashed, hung or was quietly taken.
        {res + "Huge", "scenes/Huge.json: /objects/0/position/0: number out of range"},
        {res + "Loop", "scenes/Loop.json: cannot read " + (dir.Path() / "res/scenes/Loop.json").string() +
                           ": Too many levels of symbolic links"},
        {res + "Deep", "scenes/Deep.json: /objects/0/children/0/children/0/"},
        {res + "Escape", "scenes/Escape.json: /objects/0/include: ../../../../../../etc/hostname: not a path "
                         "inside the resources folder"},
        {res + "Twice", "more than 4096 includes in one load"},
        {res + "Pool", "scenes/Pool.json: /objects/0/components/0/initialSize: must be between 0"},
        {res + "Index", "scenes/Index.json: /objects/0/components/1/rateGame: expected \"@id#N\""},
        {res + "Missing", "scenes/Missing.json: /objects/0/template: prefabs/Panel.json: "
                          "/object/children/0/template: prefabs/Nowhere.json: cannot read"},
        {res + "Nul", "scenes/Nul.json: /objects/0/template: prefabs/Mis\\x00sing.json: not a path inside"},
        {res + "Long", "scenes/Long.json: /objects/0/template: prefabs/LLLLL"},
        {res + "Long", "LLLLL.json: File name too long"},
        {"--headless --scene " + tooLong + data, ".json: File name too long"},
        {"--headless --resources /tmp/" + tooLong + data,
         "not a resources folder (no scenes/ in it: File name"},
        {"--headless --input " + (dir.Path() / "deep.json").string() + data,
         "/events/0/key_down/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {"--headless --input /dev/zero" + data,
         "input /dev/zero: cannot read the file: is not a regular file"},
        {"--headless --input " + (dir.Path() / "fifo").string() + data, "is not a regular file"},
        {"--headless --input ''" + data, "option --input needs a file name, not an empty one"},
        {"--headless --resources ''" + data, "option --resources needs a folder, not an empty one"},
        {"--headless --data-dir ''", "option --data-dir needs a folder, not an empty one"},
        {"--headless --frames 5 --data-dir " + dir.Path().string(), "another game is running on it"},
    };
    for (const Case& c : cases) {
        test::RunResult r = test::RunKivrana(c.args, (dir.Path() / "err").string(), 60);
        // Some rows carry names of hundreds of letters, so what is printed on a failure is cut
        // short.
        std::string shown = c.args.substr(0, 300);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << shown << "\n" << r.err.substr(0, 3000);
        // Log lines before the error are allowed. From the first "error:" to the end there may be
        // just one line with text; when the word is missing, everything is counted.
        size_t at = r.err.find("error:");
        EXPECT_EQ(CountLines(r.err.substr(at == std::string::npos ? 0 : at)), 1) << r.err.substr(0, 3000);
        // Bounds the whole of standard error and not just the error line, so neither the megabyte
        // name nor the deep nesting can flood the log.
        EXPECT_LE(r.err.size(), Log::kMaxLineBytes + 100) << shown;
    }
}

// Configuration and settings that cannot be used: one line per problem file, and the game runs on
// its defaults rather than refusing to start from the player's own data folder.
TEST(GameRun, BadSettingsAndDataFilesFallBackWithOneLineEach) {
    struct Case {
        const char* name;
        // Receives the data folder as a path that does not exist yet, so every row creates it
        // before it puts anything inside.
        std::function<void(const fs::path& data)> make;
        std::string expect; // the one problem line
    } cases[] = {
        {"SettingsIsAFolder", [](const fs::path& d) { fs::create_directories(d / "settings.json"); },
         "settings.json: cannot read the file: is a directory; the game runs on the default settings"},
        {"PasswordFileIsAFolder",
         [](const fs::path& d) {
             // The settings name the folder by the relative path "pw", and the expected message
             // shows it resolved against the data folder.
             fs::create_directories(d / "pw");
             std::ofstream(d / "settings.json") << R"({"mail": {"password_file": "pw"}})";
         },
         "settings.json: /mail/password_file: cannot read \"" + std::string("DATA") +
             "/pw\": is a directory"},
        {"PasswordFileIsADevice",
         [](const fs::path& d) {
             fs::create_directories(d);
             // This device supplies zeros without end, so reading it to its end would never
             // finish.
             std::ofstream(d / "settings.json") << R"({"mail": {"password_file": "/dev/zero"}})";
         },
         "/mail/password_file: cannot read \"/dev/zero\": is not a regular file"},
        {"PasswordFileIsAFifo",
         [](const fs::path& d) {
             fs::create_directories(d);
             // A failed ASSERT in here returns from this lambda only; the loop below still runs
             // the game and its checks.
             ASSERT_EQ(::mkfifo((d / "pw").c_str(), 0600), 0);
             std::ofstream(d / "settings.json") << R"({"mail": {"password_file": "pw"}})";
         },
         "/pw\": is not a regular file"},
        {"LogIsAFifo",
         [](const fs::path& d) {
             fs::create_directories(d);
             ASSERT_EQ(::mkfifo((d / "kivrana.log").c_str(), 0600), 0);
         },
         "kivrana.log: is not a regular file; the log goes to standard error only"},
        {"StoreIsAFifo",
         [](const fs::path& d) {
             fs::create_directories(d);
             ASSERT_EQ(::mkfifo((d / "prefs.sqlite3").c_str(), 0600), 0);
         },
         "prefs.sqlite3 is unreadable (it is not a regular file); moved it to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::path data = dir.Path() / "data";
        c.make(data);
        test::RunResult r = test::RunKivrana("--headless --frames 5 --dump-prefs --data-dir " + data.string(),
                                             (dir.Path() / "err").string(), 60);
        EXPECT_EQ(r.status, 0) << r.err;
        // The counter in the dump shows that the game played on with a working store, which for
        // the last row means the new one made after the pipe was moved away.
        EXPECT_NE(r.out.find("gameOpenCounter=1\n"), std::string::npos) << "the game ran\n" << r.out;
        std::string expect = c.expect;
        // The temporary folder is not known when the table is built, so a row writes DATA where
        // its path belongs and the four letters are replaced here. Rows without the word stay as
        // they are.
        if (size_t at = expect.find("DATA"); at != std::string::npos) {
            expect.replace(at, 4, data.string());
        }
        std::vector<std::string> problems;
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) {
            // Other log lines are passed over, so the count below is of warnings and errors alone.
            if (line.starts_with("error: ") || line.starts_with("warning: ")) {
                problems.push_back(line);
            }
        }
        // Exactly one: a second message about the same file fails as much as silence does.
        // Stopping here also keeps the index below within the vector.
        ASSERT_EQ(problems.size(), 1u) << r.err;
        EXPECT_NE(problems[0].find(expect), std::string::npos) << problems[0];
    }
}

// A store whose saves fail: the player is told once per cause, the game goes on, and the run ends
// with status 3 so that no script mistakes lost progress for success.
TEST(GameRun, ARunWhoseLastSaveFailedEndsWithStatusThree) {
    test::TempDir dir;
    fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // The table is in place and readable, but the trigger aborts every insert with the text SQLite
    // uses for a full disk. Loading therefore works while saving fails, without a disk that is
    // really full.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, "
                     "WITHOUT ROWID; CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN "
                     "SELECT RAISE(ABORT, 'database or disk is full'); END",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closed before the game starts, so the test holds no connection to the file while the game
    // uses it.
    sqlite3_close(db);
    // Setting the coins gives the run something it has to save.
    test::RunResult r = test::RunKivrana("--headless --frames 30 --set Coins=7 --data-dir " + data.string(),
                                         (dir.Path() / "err").string(), 60);
    EXPECT_EQ(r.status, 3) << r.err;
    auto count = [&](const std::string& text) {
        size_t n = 0;
        // Searches on from one character after the last hit, until find reports no more.
        for (size_t at = r.err.find(text); at != std::string::npos; at = r.err.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    // The log tells of repeated failures, at least two, while the player's warning below appears
    // once because the cause stays the same.
    EXPECT_GE(count("save failed at write (database or disk is full)"), 2u) << r.err;
    EXPECT_EQ(count("warning: Progress could not be saved: database or disk is full\n"), 1u) << r.err;
    // The final error comes on top of the earlier warning and goes with status 3, so the player
    // hears that the loss was not made good by the end.
    EXPECT_EQ(count("error: Progress could not be saved at the end of this run: database or disk is full"),
              1u)
        << r.err;
}

// The whole game killed at random moments of its start (store open, first save, first frames):
// the kernel frees the data folder for the next game, the store opens without being moved aside,
// and every key whose save had been logged as done is there.
TEST(GameRun, KilledAtRandomMomentsTheNextRunStartsWithEverySavedKey) {
    test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // Shown with any failure, so that the same series of delays can be used again; the timing of
    // the processes still varies.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int kRounds = 24;
    std::vector<int> saved; // rounds whose first save had finished when the kill came
    // All rounds use the same data folder, so each start also tests what the kill before it left
    // behind.
    for (int round = 0; round < kRounds; ++round) {
        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        // Round 3 sets r3=3. As no two rounds share a key, a later one cannot hide what an earlier
        // one lost, and one dump at the end covers them all.
        std::string set = "r" + std::to_string(round) + "=" + std::to_string(round);
        // The strings are built before the fork, so the child has nothing left to do but redirect
        // its output and start the game.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(err[1], 2);
            ::close(err[0]);
            // The game's standard output is thrown away; what the test reads is the log, which
            // arrives through the pipe.
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::execl(KIVRANA_BINARY, KIVRANA_BINARY, "--headless", "--frames", "1000000000", "--set",
                    set.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        // A delay from 0 to 120 milliseconds, so that a kill may come before the store is open or
        // well after the first save.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 120)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits for the process to be gone. By then the kernel has closed its files, and the next
        // round can take the folder.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // With its huge frame count the game should not end before the kill. A normal exit means
        // that it refused to start, or that it could not be executed, which gives 127.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " ended by itself: " << WEXITSTATUS(status);
        std::string text;
        char buf[4096];
        // What the game wrote stays in the pipe after its death. The loop ends because the parent
        // has closed its own writing end and the child's is gone, so read returns 0 instead of
        // waiting.
        for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) {
            text.append(buf, size_t(n));
        }
        ::close(err[0]);
        // Either message would mean damage from an earlier kill: a folder still held by a dead
        // game, or a store that had to be moved aside.
        EXPECT_EQ(text.find("another game"), std::string::npos) << text;
        EXPECT_EQ(text.find("unreadable"), std::string::npos) << text;
        // The store is saved at the scene change, before the line that tells it.
        if (text.find("scene \"Menu\" loaded") != std::string::npos) {
            // Only a round whose log reached this line is held to its key. For the others the kill
            // may have come before or after the save, so both outcomes are accepted.
            saved.push_back(round);
        }
    }
    // Passes no --set, so any round's key in this dump must come from the store.
    test::RunResult last = test::RunKivrana("--headless --frames 1 --dump-prefs --data-dir " + data.string(),
                                            (dir.Path() / "err").string(), 60);
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.err.find("unreadable"), std::string::npos) << last.err;
    for (int round : saved) {
        std::string line = "r" + std::to_string(round) + "=" + std::to_string(round) + "\n";
        EXPECT_NE(last.out.find(line), std::string::npos) << line << last.out;
    }
    // Shows how the kills were spread. If nearly all fell on one side of the first save, the
    // delays no longer suit the speed of the machine.
    std::cout << "[ figures  ] " << kRounds << " kills, " << saved.size() << " after the first save, "
              << kRounds - int(saved.size()) << " before it\n";
}

TEST(GameRun, ListsComponentsAndDumpsTheScene) {
    test::TempDir dir;
    test::RunResult list = test::RunKivrana("--list-components", (dir.Path() / "err").string());
    ASSERT_EQ(list.status, 0);
    for (const char* name : {"TolvanManager\n", "CoinsSystem\n", "Loader\n", "SetFps\n", "Transform\n"}) {
        EXPECT_NE(list.out.find(name), std::string::npos) << name;
    }
    // The expected line fixes the format as well: three decimals for a position, two for the
    // angles.
    test::RunResult dump =
        test::RunKivrana("--headless --frames 2 --dump-scene --data-dir " + (dir.Path() / "d").string(),
                         (dir.Path() / "err").string());
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("TolvanManager active=1 pos=0.000,0.000,0.000 euler=0.00,0.00,0.00\n"),
              std::string::npos)
        << dump.out;
}

// What an outside driver needs to click: every reachable element, in window pixels from the top left.
TEST(GameRun, DumpsTheReachableElementsInWindowPixels) {
    test::TempDir dir;
    test::RunResult r = test::RunKivrana("--headless --frames 3 --dump-ui --scene Menu --data-dir " +
                                             (dir.Path() / "d").string(),
                                         (dir.Path() / "err").string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::array<int, 4>> boxes;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        char name[128];
        std::array<int, 4> b{};
        // The width of 127 leaves room for the closing zero in the buffer. The name is read up to
        // the first space, and all five fields must be found, so a line of any other form stops
        // the test.
        ASSERT_EQ(std::sscanf(line.c_str(), "%127s x=%d y=%d w=%d h=%d", name, &b[0], &b[1], &b[2], &b[3]), 5)
            << line;
        // A box has to lie wholly within the 1280 by 720 window, its far edges included.
        EXPECT_TRUE(b[0] >= 0 && b[1] >= 0 && b[0] + b[2] <= 1280 && b[1] + b[3] <= 720) << line;
        // Keeps the first box when two elements share a name.
        boxes.try_emplace(name, b);
    }
    ASSERT_TRUE(boxes.count("LevelExcavatorButton")) << r.out;
    // The coin display sits at the top of the screen and Quit at the bottom.
    ASSERT_TRUE(boxes.count("CoinDisplay") && boxes.count("ExitButton")) << r.out;
    // Index 1 is y, counted downwards from the top. The presence checks above matter because
    // looking up a missing name would insert a box of zeros, and 0 would pass as less than 100.
    EXPECT_LT(boxes["CoinDisplay"][1], 100);
    EXPECT_GT(boxes["ExitButton"][1], 600);
}

// Quitting while a mail server keeps the feedback mail waiting: the game gives the mail up and
// ends instead of waiting for the server's time-out.
TEST(GameRun, QuittingWithTheFeedbackMailInFlightGivesItUp) {
    test::TempDir dir;
    test::SilentListener server;
    // Port 0 would mean that the listener could not be set up.
    ASSERT_GT(server.Port(), 0);
    // Written before the game starts and pointed at the local listener. The time-out of 30 seconds
    // is the wait that quitting must cut short.
    dir.Write("data/settings.json", R"({"mail": {"server": "127.0.0.1", "port": )" +
                                        std::to_string(server.Port()) +
                                        R"(, "from": "game@example.org", "to": "team@example.org",
                                            "timeout_seconds": 30}})");
    dir.Write("input.json", R"({"events": [{"t": 0.5, "click": "Star1"}, {"t": 0.8, "click": "AcceptRating"},
                                          {"t": 1.1, "click": "SendMail"}]})");
    const std::string password = "s3cret-Pa55word!";
    // Has to stay alive until the run is over, as the game gets the password from its environment.
    test::ScopedEnv env("KIVRANA_MAIL_PASSWORD", password);
    test::RunResult r = test::RunKivrana(
        "--headless --frames 120 --set gameOpenCounter=2 --dump-prefs --data-dir " +
            (dir.Path() / "data").string() + " --input " + (dir.Path() / "input.json").string(),
        (dir.Path() / "err").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("unsent mail given up at quit: mail: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the game is quitting"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Mail send:"), std::string::npos) << r.err;
    // Unlike its neighbours this check does not print the log, which on a failure would contain
    // the password.
    EXPECT_EQ(r.err.find(password), std::string::npos);
    // A mail that was given up must not leave the player marked as having rated.
    EXPECT_EQ(r.out.find("isAppRated="), std::string::npos) << r.out;
}

} // namespace
} // namespace kivrana
