#include "platform/store/PrefsStore.h"

#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>

namespace kivrana {
namespace {

using storetest::LogCapture;
using storetest::OpenStore;
using storetest::TempDir;
namespace fs = std::filesystem;

constexpr int kGroupSize = 5;

// Waits for the child and checks that SIGKILL, not an exit, ended it.
void ExpectKilled(pid_t child) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// The reopened store must load without being moved aside.
std::unique_ptr<PrefsStore> ReopenCleanly(const fs::path& file) {
    LogCapture log;
    auto store = OpenStore(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(fs::exists(file));
    return store;
}

TEST(PrefsStoreDurabilityTest, KillAfterSaveKeepsSavedAndDropsUnsaved) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PrefsStore::Open(file, nullptr);
        if (!store) {
            ::_exit(2);
        }
        store->Set("Coins", 300);
        store->Set("sayi", 2);
        store->Set("CraneLevel2durumu", 1);
        store->Save();
        store->Set("Coins", 0);
        store->Delete("sayi");
        store->Set("AracSecimi", 3);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    ExpectKilled(child);

    auto store = ReopenCleanly(file);
    ASSERT_TRUE(store);
    std::vector<std::pair<std::string, int32_t>> saved = {
        {"Coins", 300}, {"CraneLevel2durumu", 1}, {"sayi", 2}};
    EXPECT_EQ(store->All(), saved);
}

// One round of the child: from where the store left off, each step adds a key, moves a group of
// keys to the step number together, replaces one key by another and then saves; after every
// Save() the step number is reported through the pipe, until the parent kills it. Writing in the
// background, a step is reported only after a Flush(), every fourth step, so that saves handed
// over in between may share a commit.
[[noreturn]] void RunSavingChild(const fs::path& file, int reportFd, bool background) {
    auto store = PrefsStore::Open(file, nullptr);
    if (!store) {
        ::_exit(2);
    }
    if (background) {
        store->WriteInBackground();
    }
    for (int32_t step = store->Get("next"); step < 1'000'000; ++step) {
        store->Set("k" + std::to_string(step), step);
        for (int g = 0; g < kGroupSize; ++g) {
            store->Set("g" + std::to_string(g), step);
        }
        store->Delete("d" + std::to_string(step - 1));
        store->Set("d" + std::to_string(step), step);
        store->Set("next", step + 1);
        store->Save();
        if (background) {
            if (step % 4 != 3) {
                continue;
            }
            store->Flush();
        }
        if (::write(reportFd, &step, sizeof step) != sizeof step) {
            ::_exit(4);
        }
    }
    ::_exit(5);
}

// Reads step reports until the wanted number arrived or the pipe closed; returns the last step.
int32_t ReadReports(int fd, int wanted, int32_t last) {
    int32_t step = 0;
    for (int n = 0; n < wanted && ::read(fd, &step, sizeof step) == sizeof step; ++n) {
        last = step;
    }
    return last;
}

void ExpectConsistent(const PrefsStore& store, int32_t lastReported) {
    const int32_t last = store.Get("next") - 1;
    ASSERT_GE(last, lastReported) << "a step whose Save() returned is missing";
    for (int g = 0; g < kGroupSize; ++g) {
        EXPECT_EQ(store.Get("g" + std::to_string(g)), last) << "a save was applied in part";
    }
    for (int32_t step = 0; step <= last; ++step) {
        ASSERT_EQ(store.Get("k" + std::to_string(step), -1), step);
    }
    EXPECT_TRUE(store.Has("d" + std::to_string(last)));
    // k0..k<last>, the group, one d key and "next": nothing else.
    EXPECT_EQ(store.All().size(), size_t(last + 1 + kGroupSize + 1 + 1));
}

class PrefsStoreKills : public ::testing::TestWithParam<bool> {};

TEST_P(PrefsStoreKills, AtRandomMomentsLoseNoSavedStep) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int32_t lastReported = -1;

    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunSavingChild(file, fds[1], GetParam());
        }
        ::close(fds[1]);
        lastReported = ReadReports(fds[0], std::uniform_int_distribution<int>(1, 40)(random), lastReported);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 800)(random)));
        ::kill(child, SIGKILL);
        lastReported = ReadReports(fds[0], 1'000'000, lastReported);
        ::close(fds[0]);
        ExpectKilled(child);

        auto store = ReopenCleanly(file);
        ASSERT_TRUE(store);
        ExpectConsistent(*store, lastReported);
    }
    std::cout << "[ figures  ] " << kRounds << " kills during saves, " << lastReported + 1
              << " saved steps, every one found\n";
}

INSTANTIATE_TEST_SUITE_P(Writing, PrefsStoreKills, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "InTheBackground" : "OnTheGameThread";
                         });

} // namespace
} // namespace kivrana
