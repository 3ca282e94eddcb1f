/*
 * Checks what PrefsStore does when the file at its path is not a usable store. Three groups of
 * cases feed three parameterized tests: files that must be moved aside and replaced by a fresh
 * store, files that must open as they are, and paths where no store can be made. Each case only
 * prepares the path; the test body then opens the store and looks at its contents, the log and the
 * files moved aside. The single tests cover what a table cannot show well: special files, a
 * write-ahead log left behind, and two bad files in a row.
 */
#include "platform/store/PrefsStore.h"

#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kivrana {
namespace {

using storetest::ExecSql;
using storetest::LogCapture;
using storetest::OpenStore;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;
namespace fs = std::filesystem;

// What Matching looks for in the folder. The rest of the name is left open, so the tests do not
// depend on how it is made unique.
constexpr const char* kAsidePrefix = "prefs.sqlite3.unreadable-";
// Not declared STRICT, so SQLite lets a row store a value of another type in the INTEGER column.
// The cases below need that to create bad values.
constexpr const char* kOurShape =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

// A real store with enough keys to span many pages, closed so that everything is in the main file.
void MakeBigStore(const fs::path& file) {
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 3000; ++i) {
        store->Set("CraneLevel" + std::to_string(i) + "durumu", i);
    }
    // The store closes when this function returns, so a case may cut or overwrite the file
    // straight afterwards.
    store->Save();
}

struct BadFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// The list is a static local: it is built once, on first use, and the returned reference stays
// valid.
const std::vector<BadFileCase>& BadFileCases() {
    static const std::vector<BadFileCase> cases = {
        {"Garbage", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a') + "not a database"); }},
        {"OtherProgramsDatabase",
         [](const fs::path& f) {
             ExecSql(
                 f, "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b');");
         }},
        {"PrefsTableOfAnotherShape",
         [](const fs::path& f) {
             // The name prefs alone is not enough; the columns have to match too.
             ExecSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT, extra INTEGER);");
         }},
        {"TextValue",
         [](const fs::path& f) {
             // SQLite converts text for an INTEGER column only if it looks like a number, so
             // 'lots' stays text.
             ExecSql(f, std::string(kOurShape) + "INSERT INTO prefs VALUES ('Coins', 'lots');");
         }},
        {"RealValue",
         [](const fs::path& f) {
             // A real is turned into an integer only when nothing is lost, so 1.5 stays a real.
             ExecSql(f, std::string(kOurShape) + "INSERT INTO prefs VALUES ('Coins', 1.5);");
         }},
        {"ValueBeyond32Bits",
         [](const fs::path& f) {
             // 4294967296 is 2^32; cut down to 32 bits it would read as 0, and the player's coins
             // would vanish without a word.
             ExecSql(f, std::string(kOurShape) + "INSERT INTO prefs VALUES ('Coins', 4294967296);");
         }},
        {"NullValue",
         [](const fs::path& f) {
             // Leaves out NOT NULL, as kOurShape would refuse this row.
             ExecSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES "
                        "('a', NULL);");
         }},
        {"TruncatedToHalf",
         [](const fs::path& f) {
             MakeBigStore(f);
             // The header survives, but pages that it counts are gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"TruncatedInsideHeader",
         [](const fs::path& f) {
             MakeBigStore(f);
             // SQLite's header takes 100 bytes, so this cuts into it.
             fs::resize_file(f, 60);
         }},
        {"PageOverwritten",
         [](const fs::path& f) {
             MakeBigStore(f);
             std::string bytes = ReadBytes(f);
             // Overwrites bytes 12288 to 16383 and leaves the start of the file intact, so a look
             // at the header alone would not find the damage.
             bytes.replace(3 * 4096, 4096, std::string(4096, '\xff'));
             WriteBytes(f, bytes);
         }},
    };
    return cases;
}

class PrefsStoreUnreadableFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(PrefsStoreUnreadableFile, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    GetParam().make(file);
    ASSERT_TRUE(fs::exists(file));
    // Read before the store is opened, as the file has to be found unchanged under its new name.
    const std::string original = ReadBytes(file);

    std::unique_ptr<PrefsStore> store;
    std::vector<std::string> lines;
    {
        // The capture covers just this one open. Its lines are copied out because they are needed
        // after it ends, and a second capture follows below.
        LogCapture log;
        store = OpenStore(file);
        lines = log.Lines();
    }
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());

    std::vector<fs::path> aside = dir.Matching(kAsidePrefix);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original) << "the file moved aside must be left as it was";
    ASSERT_EQ(lines.size(), 1u);
    // The space after the path matters: the name of the file moved aside begins with the same
    // path, and without the space it would match here as well.
    EXPECT_NE(lines[0].find(file.string() + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];

    // The fresh store must be a working one: what it saves is found by a second open, which moves
    // nothing and logs nothing.
    store->Set("Coins", 42);
    store->Save();
    LogCapture log;
    auto reopened = OpenStore(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("Coins"), 42);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreUnreadableFile, ::testing::ValuesIn(BadFileCases()),
                         storetest::CaseName());

struct GoodFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::vector<std::pair<std::string, int32_t>> contents;
};

void PrintTo(const GoodFileCase& c, std::ostream* os) {
    *os << c.name;
}

// The counterpart of PrefsStoreUnreadableFile: moving one of these files aside would throw away a
// player's progress for nothing.
class PrefsStoreAcceptedFile : public ::testing::TestWithParam<GoodFileCase> {};

TEST_P(PrefsStoreAcceptedFile, OpensWithoutBeingMoved) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    GetParam().make(file);
    LogCapture log;
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->All(), GetParam().contents);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(dir.Matching(kAsidePrefix).empty());
    // Being readable is not enough; a save into the accepted file has to work too.
    store->Set("new", 1);
    store->Save();
    EXPECT_EQ(OpenStore(file)->Get("new"), 1);
}

// These mark the border to the bad cases. A file of zero bytes is an empty database to SQLite, and
// a database without tables gets its table on opening. A foreign table is accepted beside prefs,
// while OtherProgramsDatabase, which has tables but no prefs, is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreAcceptedFile,
    ::testing::Values(
        GoodFileCase{"EmptyFile", [](const fs::path& f) { WriteBytes(f, ""); }, {}},
        GoodFileCase{"EmptyDatabase", [](const fs::path& f) { ExecSql(f, "PRAGMA user_version = 0;"); }, {}},
        GoodFileCase{"TableWithoutStrictTyping",
                     [](const fs::path& f) {
                         ExecSql(f, std::string(kOurShape) + "INSERT INTO prefs VALUES ('Coins', -7);");
                     },
                     {{"Coins", -7}}},
        GoodFileCase{"ExtraTableBeside",
                     [](const fs::path& f) {
                         ExecSql(f, std::string(kOurShape) +
                                        "CREATE TABLE later (x); INSERT INTO prefs VALUES ('a', 1);");
                     },
                     {{"a", 1}}}),
    storetest::CaseName());

// A write-ahead log left beside an unreadable file belongs to it: it goes aside with the file
// instead of being replayed into the fresh store.
// SQLite would wait on a FIFO or read a device for ever: such a file goes aside like a damaged one.
TEST(PrefsStoreRecoveryTest, AFileThatIsNotARegularFileIsMovedAside) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"LinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite3";
        c.make(file);
        LogCapture log;
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("is unreadable (it is not a regular file)"), std::string::npos)
            << log.Lines()[0];
        EXPECT_EQ(dir.Matching(kAsidePrefix).size(), 1u);
        store->Set("Coins", 5);
        store->Save();
        // is_regular_file follows links, so this would fail if the link to the device were still
        // in place.
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

// The log placed beside the garbage is a genuine one that sets Coins to 999, so if it were
// replayed into the fresh store, that key would show up.
TEST(PrefsStoreRecoveryTest, SideFilesGoAsideWithTheFile) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    // Stays open to the end of the test. Closing the last connection would fold the log into the
    // main file and delete it.
    auto other = OpenStore(dir / "other.sqlite3");
    ASSERT_TRUE(other);
    other->Set("Coins", 999);
    other->Save(); // still in other.sqlite3-wal while the store is open
    const std::string wal = ReadBytes(dir / "other.sqlite3-wal");
    ASSERT_FALSE(wal.empty());
    WriteBytes(dir / "prefs.sqlite3-wal", wal);
    const std::string garbage(8192, '\x01');
    WriteBytes(file, garbage);

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());
    std::vector<fs::path> aside = dir.Matching(kAsidePrefix);
    ASSERT_EQ(aside.size(), 2u);
    // The shorter name is the start of the longer one, so after sorting the main file comes first
    // and its log second.
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside[1], aside[0].string() + "-wal");
    EXPECT_EQ(ReadBytes(aside[0]), garbage) << "the log must not be folded into the file moved aside";
    EXPECT_EQ(ReadBytes(aside[1]), wal);
    // Closed first, so that the next open has to read what is really on disk.
    store.reset();
    EXPECT_TRUE(OpenStore(file)->All().empty());
}

TEST(PrefsStoreRecoveryTest, SecondUnreadableFileDoesNotOverwriteTheFirst) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    WriteBytes(file, std::string(4096, 'A'));
    // The store is a temporary and closes at once, leaving a fresh file at the path for the next
    // write to replace.
    ASSERT_TRUE(OpenStore(file));
    WriteBytes(file, std::string(4096, 'B'));
    ASSERT_TRUE(OpenStore(file));

    std::vector<std::string> contents;
    for (const fs::path& aside : dir.Matching(kAsidePrefix)) {
        contents.push_back(ReadBytes(aside));
    }
    // The folder may be listed in any order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'A'), std::string(4096, 'B')}));
}

// make both sets up the obstacle and returns the path to open, as the path differs from case to
// case.
struct BadPathCase {
    const char* name;
    std::function<fs::path(const TempDir&)> make;
};

void PrintTo(const BadPathCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreUncreatable : public ::testing::TestWithParam<BadPathCase> {};

TEST_P(PrefsStoreUncreatable, ReturnsNullWithAnErrorNamingThePath) {
    TempDir dir;
    const fs::path file = GetParam().make(dir);
    std::string error;
    LogCapture log;
    auto store = PrefsStore::Open(file, &error);
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // An obstacle that is not a damaged store must stay where it is, such as the directory in the
    // first case.
    EXPECT_TRUE(dir.Matching(kAsidePrefix).empty());
    // The caller gets the reason through error, so it is not logged as well.
    EXPECT_TRUE(log.Lines().empty());
    // The error pointer may be null; the open still fails in the same way.
    EXPECT_EQ(PrefsStore::Open(file, nullptr), nullptr);
}

// FolderMissing also shows that Open does not create the parent folder.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreUncreatable,
                         ::testing::Values(BadPathCase{"DirectoryInTheWay",
                                                       [](const TempDir& d) {
                                                           fs::create_directory(d / "prefs.sqlite3");
                                                           return d / "prefs.sqlite3";
                                                       }},
                                           BadPathCase{"FolderIsAFile",
                                                       [](const TempDir& d) {
                                                           WriteBytes(d / "data", "x");
                                                           return d / "data" / "prefs.sqlite3";
                                                       }},
                                           BadPathCase{"FolderMissing",
                                                       [](const TempDir& d) {
                                                           return d / "missing" / "prefs.sqlite3";
                                                       }}),
                         storetest::CaseName());

} // namespace
} // namespace kivrana
