/*
 * Passes control between nested routines and records what a suspended one waits for. Awaiting a
 * Wait stamps the frame and moves its request into the promise; resuming rethrows an error stored
 * there. A finished child resumes its parent, which unlinks it and rethrows its error.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

#include <utility>

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto parent = h.promise().parent;
    if (parent) return parent;
    // With no parent, the no-op handle returns control to whoever resumed the routine.
    return std::noop_coroutine();
}

void Routine::ChildAwaiter::await_resume() {
    if (parentHandle) parentHandle.promise().child = {};
    if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
}

void Wait::await_suspend(Routine::Handle h) {
    request.frame = Time::frameCount();
    waiting = h;
    h.promise().wait = std::move(request);
}

void Wait::await_resume() const {
    if (!waiting) return;
    WaitRequest& wait = waiting.promise().wait;
    if (std::exception_ptr error = std::exchange(wait.error, nullptr)) std::rethrow_exception(error);
}

namespace {
Wait Make(WaitKind kind, double until = 0.0, std::function<bool()> condition = {}) {
    Wait w;
    w.request.kind = kind;
    w.request.until = until;
    w.request.condition = std::move(condition);
    return w;
}
}  // namespace

Wait NextFrame() { return Make(WaitKind::NextFrame); }
// The deadline counts from this call, not from the later co_await.
Wait Seconds(float seconds) { return Make(WaitKind::ScaledSeconds, Time::Mutable().time + seconds); }
Wait RealSeconds(float seconds) { return Make(WaitKind::RealSeconds, Time::Mutable().realtime + seconds); }
Wait EndOfFrame() { return Make(WaitKind::EndOfFrame); }
Wait NextFixedStep() { return Make(WaitKind::FixedStep); }
Wait detail::MakeCondition(WaitKind kind, std::function<bool()> condition) { return Make(kind, 0.0, std::move(condition)); }

}  // namespace engine
