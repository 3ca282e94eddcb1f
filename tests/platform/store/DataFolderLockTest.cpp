/*
 * Checks that a data folder has one holder at a time, within a process and between two, and that
 * the lock ends with its holder, whether released or killed. A forked child takes the lock and
 * reports through a pipe before the parent tests it.
 */
#include "platform/store/DataFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kivrana {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndDeathReleasesIt) {
    test::TempDir dir;
    std::string error;
    auto first = DataFolderLock::Acquire(dir.Path(), &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path(), &error), nullptr);
    EXPECT_EQ(error, "data folder " + dir.Path().string() + ": another game is running on it (it holds " +
                         (dir.Path() / DataFolderLock::kFileName).string() +
                         "); close that game or start with another --data-dir");
    // The lock lives as long as the returned object, so it must go before the folder can be taken
    // again in this same process.
    first.reset();
    auto again = DataFolderLock::Acquire(dir.Path(), &error);
    ASSERT_TRUE(again) << error;
    again.reset();

    // A holder killed without any chance to clean up leaves the folder free.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string childError;
        auto held = DataFolderLock::Acquire(dir.Path(), &childError);
        char byte = held ? 1 : 0;
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has tried to take the lock, so the check below cannot run too early.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path(), &error), nullptr) << "the child holds it";
    ::kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal; waiting makes sure the child is gone before the folder is tried
    // again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(DataFolderLock::Acquire(dir.Path(), &error)) << error;
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockIsNamed) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path() / "missing", &error), nullptr);
    EXPECT_NE(error.find("data folder " + (dir.Path() / "missing").string() + ": cannot open"),
              std::string::npos)
        << error;
}

} // namespace
} // namespace kivrana
