#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning Routine that
// suspends with co_await on one of the waits below; a component hosts it (Component::StartRoutine)
// and it ends with its host's deactivation or destruction. Take parameters by value: a routine's
// frame outlives the call that made it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Until, While };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;           // for the timed waits
    std::int64_t frame = 0;       // frame in which the wait began
    std::function<bool()> condition;
    std::exception_ptr error;     // the condition threw: raised where the routine waits
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Handle child;                    // the nested routine this one awaits
        std::coroutine_handle<> parent;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // co_await another routine: it runs at once to its first wait, and the awaiting routine
    // goes on, in the same frame, when it ends. An error inside it passes to the awaiter.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

struct Routine::ChildAwaiter {
    Routine child;
    Handle parentHandle;
    bool await_ready() const noexcept { return child.Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        parentHandle = parent;
        parent.promise().child = child.h_;
        child.h_.promise().parent = parent;
        return child.h_;
    }
    void await_resume();
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

// The awaitable of every wait. A condition that throws raises its exception at the co_await.
struct Wait {
    WaitRequest request;
    Routine::Handle waiting;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const;
};

// Resumes in the next frame, after Update.
Wait NextFrame();
// Scaled game seconds; at least one frame even for 0. Never ends while the time scale is 0.
Wait Seconds(float seconds);
// Real seconds, unaffected by the time scale.
Wait RealSeconds(float seconds);
// After this frame has been rendered.
Wait EndOfFrame();
// After the next fixed (physics) step.
Wait NextFixedStep();
namespace detail {
Wait MakeCondition(WaitKind kind, std::function<bool()> condition);

// GCC 12 destroys twice a lambda (or brace-made) temporary of a co_await expression. A condition
// is therefore taken as a temporary only when destroying it does nothing (captures by reference,
// `this`, nothing) or when it is a std::function; one that owns what it captured is passed by
// name: `auto ready = [token] { return token->done; }; co_await Until(ready);`.
template <class F>
concept SafeCondition = std::is_invocable_r_v<bool, F&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
                         std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>);
template <class F>
concept OwningTemporaryCondition = std::is_invocable_r_v<bool, F&> && !SafeCondition<F>;
}  // namespace detail

// Checked once a frame after Update, from the next frame on.
template <detail::SafeCondition F>
Wait Until(F&& condition) {
    return detail::MakeCondition(WaitKind::Until, std::function<bool()>(std::forward<F>(condition)));
}
template <detail::SafeCondition F>
Wait While(F&& condition) {
    return detail::MakeCondition(WaitKind::While, std::function<bool()>(std::forward<F>(condition)));
}
// A lambda temporary that owns its captures: name it in a variable first (see above).
template <detail::OwningTemporaryCondition F>
Wait Until(F&& condition) = delete;
template <detail::OwningTemporaryCondition F>
Wait While(F&& condition) = delete;

// Identifies one started routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
