#pragma once
// The world's record of one running routine: what it waits for and which coroutine frame (the
// innermost of a nested chain) resumes next.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyr {

class Component;
class World;

struct RoutineState {
    RoutineId id = 0;
    World* world = nullptr;
    const Component* owner = nullptr;
    Handle ownerHandle;              // the owner's liveness
    Routine::Handle top;             // the outermost frame, owned here
    std::coroutine_handle<> current; // the frame to resume: the innermost awaiting one
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0;               // seconds on the clock the wait uses
    uint64_t suspendedFrame = 0;     // frame in which the wait began: resume strictly later
    uint64_t suspendedFixedStep = 0; // likewise for fixed-step waits
    std::function<bool()> predicate; // for RoutineWait::Condition
    bool stopped = false;
    bool running = false; // some frame of it is on the stack: destroying it must wait
};

} // namespace vyr
