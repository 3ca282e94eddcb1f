#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// What the log file holds after the lines; the sink sees the same text.
struct Written {
    std::vector<std::string> sink;
    std::string file;
};

Written WriteWarnings(const std::vector<std::string>& lines) {
    test::TempDir dir;
    Written w;
    int token = Log::AddSink([&](std::string_view line) { w.sink.emplace_back(line); });
    Log::SetQuiet(true);
    Log::OpenFile((dir.Path() / "log.txt").string());
    for (const std::string& line : lines) {
        Log::Warning(line);
    }
    Log::OpenFile("");
    Log::SetQuiet(false);
    Log::RemoveSink(token);
    std::ostringstream text;
    text << std::ifstream(dir.Path() / "log.txt", std::ios::binary).rdbuf();
    w.file = text.str();
    return w;
}

// Warnings and errors name outside input: a NUL, a line break or a megabyte of it must not cut,
// split or flood the line.
TEST(Log, AWarningStaysOneShortLineWhateverItNames) {
    const std::string huge = "scenes/S.json: /objects/0/name: \"" + std::string(1 << 20, 'x') + "\": the end";
    struct Case {
        std::string line;
        std::string expect;
    } cases[] = {
        {std::string("no object with the id \"a\0b\" here", 32), "no object with the id \"a\\x00b\" here"},
        {"two\nlines\rand\ta bell\a", "two\\nlines\\x0dand\\x09a bell\\x07"},
        {"Stra\xc3\x9f"
         "e",
         "Stra\xc3\x9f"
         "e"},
    };
    for (const Case& c : cases) {
        Written w = WriteWarnings({c.line});
        ASSERT_EQ(w.sink.size(), 1u);
        EXPECT_EQ(w.sink[0], c.expect);
        EXPECT_EQ(w.file, "warning: " + c.expect + "\n");
    }
    Written w = WriteWarnings({huge});
    ASSERT_EQ(w.sink.size(), 1u);
    const std::string& line = w.sink[0];
    EXPECT_LE(line.size(), Log::kMaxLineBytes + 40);
    EXPECT_TRUE(line.starts_with("scenes/S.json: /objects/0/name: \"xxx")) << line.substr(0, 80);
    EXPECT_TRUE(line.ends_with("xxx\": the end")) << line.substr(line.size() - 80);
    EXPECT_NE(line.find(" bytes ...] "), std::string::npos);
    EXPECT_EQ(std::count(w.file.begin(), w.file.end(), '\n'), 1);
}

// A cut never falls inside a UTF-8 sequence.
TEST(Log, ALongLineIsCutBetweenCharacters) {
    std::string umlauts;
    while (umlauts.size() < 3 * Log::kMaxLineBytes) {
        umlauts += "\xc3\xbc";
    }
    Written w = WriteWarnings({"a" + umlauts});
    ASSERT_EQ(w.sink.size(), 1u);
    std::string kept = w.sink[0];
    size_t note = kept.find(" [... ");
    ASSERT_NE(note, std::string::npos);
    EXPECT_EQ((note - 1) % 2, 0u) << "the head ends inside a character";
    EXPECT_EQ((kept.size() - kept.find("] ") - 2) % 2, 0u) << "the tail starts inside a character";
}

// The game's own lines are written as given, line breaks included, and a NUL does not cut them.
TEST(Log, GameLinesAreWrittenAsGiven) {
    test::TempDir dir;
    Log::SetQuiet(true);
    Log::OpenFile((dir.Path() / "log.txt").string());
    Log::Info(std::string("Mail send:\nHi\0there", 19));
    Log::OpenFile("");
    Log::SetQuiet(false);
    std::ostringstream text;
    text << std::ifstream(dir.Path() / "log.txt", std::ios::binary).rdbuf();
    EXPECT_EQ(text.str(), std::string("Mail send:\nHi\0there\n", 20));
}

} // namespace
} // namespace kivrana
