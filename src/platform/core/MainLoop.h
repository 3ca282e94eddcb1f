#pragma once

// The game loop as a coroutine, so that one body serves both platforms. On the desktop it runs to
// its end inside Run(), sleeping between frames to keep the target rate. In the browser nothing may
// block the page: each `co_await LoopFrame{...}` hands control back to the browser until its next
// animation frame, and the loop's locals wait in the coroutine's frame meanwhile.
//
//   MainLoop Play() { Engine engine; while (...) { engine.Frame(dt); co_await LoopFrame{...}; }
//                     co_return 0; }
//   int status = Play().Run();

#include <chrono>
#include <coroutine>
#include <exception>

namespace kivrana {

class MainLoop {
public:
    struct promise_type {
        int status = 0;

        MainLoop get_return_object() { return MainLoop(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int s) { status = s; }
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    MainLoop(MainLoop&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    MainLoop& operator=(MainLoop&&) = delete;
    ~MainLoop();

    // Desktop: runs the loop to its end and returns its exit status. Browser: runs it up to its first
    // frame's wait and returns 0, the rest running in the browser's frames; whenever the loop ends,
    // the runtime exits with its status, which the page shows.
    int Run() &&;

private:
    explicit MainLoop(Handle h) : handle_(h) {}

    Handle handle_;
};

// Awaited once at the end of every frame. frameStart is when that frame began; targetFrameRate <= 0
// runs as fast as the platform goes.
struct LoopFrame {
    std::chrono::steady_clock::time_point frameStart;
    int targetFrameRate = 0;

    // Desktop: sleeps out the rest of the frame's time and goes on at once.
    bool await_ready() const;
    // Browser: the loop goes on in the browser's next animation frame that is due.
    void await_suspend(std::coroutine_handle<> loop) const;
    void await_resume() const noexcept {}
};

} // namespace kivrana
