#include "platform/core/MainLoop.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kivrana {
namespace {

// Set when the loop's locals go away.
struct Flag {
    bool* gone;
    ~Flag() { *gone = true; }
};

MainLoop Count(int frames, int* counted, bool* localsGone) {
    Flag flag{localsGone};
    for (int i = 0; i < frames; ++i) {
        ++*counted;
        co_await LoopFrame{std::chrono::steady_clock::now(), 0};
    }
    co_return *counted + 100;
}

// On the desktop the loop runs to its end inside Run: every frame, then its status, its locals gone.
TEST(MainLoopTest, RunsTheWholeLoopAndReturnsItsStatus) {
    int counted = 0;
    bool localsGone = false;
    MainLoop loop = Count(3, &counted, &localsGone);
    EXPECT_EQ(counted, 0) << "nothing runs before Run";
    EXPECT_EQ(std::move(loop).Run(), 103);
    EXPECT_EQ(counted, 3);
    EXPECT_TRUE(localsGone);
}

} // namespace
} // namespace kivrana
