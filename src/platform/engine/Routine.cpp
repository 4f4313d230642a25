/*
 * Links nested routines into a chain that shares one RoutineState. Awaiting a routine passes the
 * state down and runs the child; finishing hands control back to the awaiting one. The state's
 * current handle follows the innermost routine, the one to resume after a wait.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/World.h"

#include <exception>

namespace vyr {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A stopped run (ended by an exception or by stopRoutine) does not go back to the routine
    // awaiting this one: the awaiting routine ends with it.
    if (p.continuation && !(p.state && p.state->stopped)) {
        if (p.state)
            p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        // Rethrows the exception in flight so that its type can be told apart for the message.
        throw;
    } catch (const std::exception& e) {
        log::error("routine ended by an exception: {}", e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
    if (state)
        state->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    if (child.state)
        child.state->current = handle_;
    // Returning the handle transfers control straight into the child.
    return handle_;
}

void suspendRoutine(Routine::Handle h, RoutineWait wait, double seconds,
                    std::function<bool()> predicate) {
    RoutineState* s = h.promise().state;
    if (!s)
        return;
    s->current = h;
    s->wait = wait;
    const Time& t = s->world->time();
    // The deadline is absolute on the chosen clock: waiting 0.5 at time 12.0 gives 12.5. Other
    // waits ignore the seconds and leave wakeAt alone.
    if (wait == RoutineWait::ScaledSeconds)
        s->wakeAt = t.timeAsDouble() + seconds;
    else if (wait == RoutineWait::RealSeconds)
        s->wakeAt = t.unscaledTimeAsDouble() + seconds;
    s->suspendedFrame = t.frameCount();
    s->suspendedFixedStep = t.fixedStepCount();
    s->predicate = std::move(predicate);
}

} // namespace vyr
