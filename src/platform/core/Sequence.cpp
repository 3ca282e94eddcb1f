/*
 * Each wait writes into the coroutine's promise which clock ends it and the value to reach, then
 * leaves it suspended; nothing here resumes it. Deadlines are absolute, counted from the clock at
 * the co_await.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Engine.h"

namespace kivrana {

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::GameTime;
    p.until = Engine::Current().GetClock().gameTime + seconds;
}

void WaitRealtime::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealTime;
    p.until = Engine::Current().GetClock().realTime + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.frame = Engine::Current().GetClock().frameCount + 1;
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::EndOfFrame;
    // Stores the current frame: at frame 10 this is 10, where NextFrame stores 11.
    p.frame = Engine::Current().GetClock().frameCount;
}

} // namespace kivrana
