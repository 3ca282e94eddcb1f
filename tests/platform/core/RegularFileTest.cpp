/*
 * Checks that files are opened for reading or appending only when they are regular files, and that
 * a refusal gives its reason. Each case makes one kind of path in a temporary folder, then
 * compares the result and the error text.
 */
#include "platform/core/RegularFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned.
fs::path Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string Read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Only a regular file is read, never past the limit, and nothing in the path's place can block.
TEST(RegularFile, ReadsOnlyARegularFileWithinTheLimit) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;
        std::string error; // empty: read
    } cases[] = {
        {"Text", [](const fs::path& d) { return Write(d / "a.txt", "0123456789"); }, ""},
        {"Empty", [](const fs::path& d) { return Write(d / "e.txt", ""); }, ""},
        {"AtTheLimit", [](const fs::path& d) { return Write(d / "l.txt", std::string(16, 'x')); }, ""},
        {"OverTheLimit", [](const fs::path& d) { return Write(d / "o.txt", std::string(17, 'x')); },
         "is larger than 16 bytes"},
        {"Missing", [](const fs::path& d) { return d / "missing"; }, "No such file or directory"},
        {"Folder",
         [](const fs::path& d) {
             fs::create_directory(d / "f");
             return d / "f";
         },
         "is a directory"},
        {"Fifo",
         [](const fs::path& d) {
             ::mkfifo((d / "p").c_str(), 0600);
             // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang
             // the test here.
             return d / "p";
         },
         "is not a regular file"},
        {"Device", [](const fs::path&) { return fs::path("/dev/zero"); }, "is not a regular file"},
        {"LinkLoop",
         [](const fs::path& d) {
             // The link names itself, so resolving it never ends at a file.
             fs::create_symlink("loop", d / "loop");
             return d / "loop";
         },
         "Too many levels of symbolic links"},
        {"NameTooLong", [](const fs::path& d) { return d / std::string(300, 'n'); }, "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = c.make(dir.Path());
        // The starting text shows that a failed read leaves the caller's string alone.
        std::string text = "untouched", error;
        bool ok = ReadRegularFile(file, 16, &text, &error);
        // An empty expected error means the read must succeed. The limit is 16 bytes: a file of 16
        // is read, one of 17 is refused.
        EXPECT_EQ(ok, c.error.empty()) << error;
        if (ok) {
            EXPECT_EQ(text, Read(file));
        } else {
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(text, "untouched");
        }
    }
}

TEST(RegularFile, AppendsOnlyToARegularFile) {
    test::TempDir dir;
    std::string error;
    std::FILE* file = OpenRegularFileToAppend(dir.Path() / "log.txt", &error);
    ASSERT_NE(file, nullptr) << error;
    std::fputs("one\n", file);
    std::fclose(file);
    // The second opening must add to the file, not truncate it; the first one had to create it.
    file = OpenRegularFileToAppend(dir.Path() / "log.txt", &error);
    ASSERT_NE(file, nullptr) << error;
    std::fputs("two\n", file);
    std::fclose(file);
    EXPECT_EQ(Read(dir.Path() / "log.txt"), "one\ntwo\n");

    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    // Opening a FIFO for writing without a reader could block too, so the refusal must come back
    // at once.
    EXPECT_EQ(OpenRegularFileToAppend(dir.Path() / "fifo", &error), nullptr);
    EXPECT_EQ(error, "is not a regular file");
    fs::create_directory(dir.Path() / "folder");
    EXPECT_EQ(OpenRegularFileToAppend(dir.Path() / "folder", &error), nullptr);
    // This is the system's own wording, unlike the "is a directory" that reading reports.
    EXPECT_EQ(error, "Is a directory");
}

} // namespace
} // namespace kivrana
