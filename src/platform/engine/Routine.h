#pragma once
// Resumable routines as C++20 coroutines: a component starts one with startRoutine(), and the
// routine waits with co_await on scaled or real seconds, the next frame, the next fixed step, a
// condition, or another routine. The world resumes them after Update each frame (fixed-step
// waits after each physics step).

#include <coroutine>
#include <cstdint>
#include <functional>

namespace vyr {

using RoutineId = uint64_t;
struct RoutineState;

enum class RoutineWait : uint8_t {
    None,          // running, or ready to start
    ScaledSeconds, // resumes when scaled time reaches wakeAt
    RealSeconds,   // resumes when real time reaches wakeAt
    NextFrame,     // resumes in the next frame's routine pass
    FixedStep,     // resumes after the next physics step
    Condition,     // resumes in the first routine pass where the predicate holds
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;        // the run this frame belongs to (shared by nesting)
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h)
        : handle_(h) {}
    Routine(Routine&& o) noexcept
        : handle_(o.handle_) {
        o.handle_ = {};
    }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine frame away (to the world's routine runner).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it in place; the awaiting routine continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Suspends the routine in the given wait; shared by the awaitables below.
void suspendRoutine(Routine::Handle h, RoutineWait wait, double seconds,
                    std::function<bool()> predicate);

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::ScaledSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::FixedStep, 0, {});
    }
    void await_resume() const noexcept {}
};

// Checked from the next routine pass on, so a loop over an already true condition still yields.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::Condition, 0, condition);
    }
    void await_resume() const noexcept {}
};

} // namespace vyr
