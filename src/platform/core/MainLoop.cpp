#include "platform/core/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <thread>
#endif

namespace kivrana {

using Clock = std::chrono::steady_clock;

MainLoop::~MainLoop() {
    if (handle_) {
        handle_.destroy();
    }
}

#ifdef __EMSCRIPTEN__

namespace {

// The loop the browser's frames resume, and what its last frame asked for.
struct BrowserLoop {
    MainLoop::Handle loop;
    Clock::time_point frameStart;
    int targetFrameRate = 0;
    bool scheduled = false;
};

BrowserLoop& Browser() {
    static BrowserLoop browser;
    return browser;
}

// The loop is over: the page is told its status (and shows that the game has ended).
void Finish(MainLoop::Handle loop) {
    int status = loop.promise().status;
    loop.destroy();
    if (Browser().scheduled) {
        emscripten_cancel_main_loop();
    }
    emscripten_force_exit(status);
}

void BrowserFrame() {
    BrowserLoop& b = Browser();
    if (!b.loop) {
        return;
    }
    if (b.targetFrameRate > 0) {
        // A display faster than the target skips frames; the slack keeps a 60 Hz display at 60.
        auto budget = std::chrono::duration<double>(1.0 / b.targetFrameRate) - std::chrono::milliseconds(2);
        if (Clock::now() - b.frameStart < budget) {
            return;
        }
    }
    b.loop.resume();
    if (b.loop.done()) {
        Finish(std::exchange(b.loop, nullptr));
    }
}

} // namespace

int MainLoop::Run() && {
    handle_.resume();
    if (handle_.done()) {
        Finish(std::exchange(handle_, nullptr));
    } else {
        Browser().loop = std::exchange(handle_, nullptr);
    }
    return 0;
}

bool LoopFrame::await_ready() const {
    return false;
}

void LoopFrame::await_suspend(std::coroutine_handle<>) const {
    BrowserLoop& b = Browser();
    b.frameStart = frameStart;
    b.targetFrameRate = targetFrameRate;
    if (!b.scheduled) {
        b.scheduled = true;
        // 0: at the browser's animation frames; 0: return now instead of unwinding the stack.
        emscripten_set_main_loop(BrowserFrame, 0, 0);
    }
}

#else

int MainLoop::Run() && {
    // LoopFrame never suspends here, so the loop is over once this returns.
    handle_.resume();
    return handle_.promise().status;
}

bool LoopFrame::await_ready() const {
    if (targetFrameRate > 0) {
        auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(budget));
    }
    return true;
}

void LoopFrame::await_suspend(std::coroutine_handle<>) const {}

#endif

} // namespace kivrana
