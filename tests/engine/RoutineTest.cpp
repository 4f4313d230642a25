/*
 * Checks when coroutine routines started on a component run, resume, end and are freed. A test
 * spawns a Probe, hands startRoutine a coroutine and steps the world with frames() or
 * world.frame(). The routines leave their trace in the shared journal through note(), or push the
 * current frame or step number into a Frames vector that belongs to the test, and the assertions
 * compare that trace with the expected one. Routines hold references to those vectors and to the
 * world's clock, so both have to outlive the last frame a test runs.
 */
#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace vyr::test {
namespace {

using Journal = std::vector<std::string>;
using Frames = std::vector<uint64_t>;

// Notes when the coroutine frame holding it is freed: shows a stopped routine's frame (and the
// frames of the sub-routines it was awaiting) goes with it instead of leaking.
struct FrameGuard {
    std::string label;
    ~FrameGuard() { note(label + ":released"); }
};

// The label is taken by value so that the coroutine frame owns its copy. A reference would dangle
// after the wait, because the temporary string made at the call dies when the statement with
// startRoutine ends.
Routine noteAround(std::string label) {
    note(label + ":begin");
    co_await NextFrame{};
    note(label + ":end");
}

Routine finishAtOnce() {
    note("quick:ran");
    co_return;
}

// Notes the frame of every resume, one frame at a time, until stopped.
Routine everyFrame(const Time& time, Frames& resumes, std::string label = "loop") {
    // The loop has no exit, so the guard can go only when the suspended frame is destroyed from
    // outside. A "released" entry is therefore proof that stopping the routine, or ending its
    // owner, freed the frame.
    FrameGuard guard{label};
    for (;;) {
        co_await NextFrame{};
        resumes.push_back(time.frameCount());
    }
}

Routine waitOnce(float seconds, bool realTime, const Time& time, Frames& resumes) {
    if (realTime)
        co_await WaitForRealSeconds{seconds};
    else
        co_await WaitForSeconds{seconds};
    resumes.push_back(time.frameCount());
}

class RoutineTest : public EngineTest {
protected:
    // Spawns a probe that keeps its per-frame hooks out of the journal, so exact comparisons see
    // P:Start but no P:Update or P:LateUpdate. logTicks is cleared before configure runs, which
    // leaves configure the last word. Tests about hook order call spawnProbe directly instead.
    Probe& probe(const std::string& name = "P", Transform* parent = nullptr,
                 const std::function<void(Probe&)>& configure = {}) {
        return spawnProbe(name, parent, [&](Probe& p) {
            p.logTicks = false;
            if (configure)
                configure(p);
        });
    }
};

TEST_F(RoutineTest, routineRunsUntilItsFirstWaitInsideStartRoutine) {
    Probe& p = probe();
    journal().clear();
    RoutineId id = p.startRoutine(noteAround("r"));
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(p.isRoutineRunning(id));
    EXPECT_EQ(journal(), (Journal{"r:begin"}));

    // The routine began before this frame, yet P:Start comes ahead of r:end: the probe's Start was
    // still pending, and the routine pass falls later in the frame.
    frames(1);
    EXPECT_EQ(journal(), (Journal{"r:begin", "P:Start", "r:end"}));
    EXPECT_FALSE(p.isRoutineRunning(id));
}

TEST_F(RoutineTest, routineWithoutAWaitEndsInsideStartRoutine) {
    Probe& p = probe();
    RoutineId id = p.startRoutine(finishAtOnce());
    // A routine that ended inside the call still gets a real id. That keeps 0 for calls that
    // started nothing, such as the empty Routine below.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(p.isRoutineRunning(id));
    EXPECT_EQ(journal().back(), "quick:ran");
    EXPECT_EQ(p.startRoutine(Routine{}), 0u); // nothing to run
}

struct WaitCase {
    const char* name;
    float seconds;
    bool realTime;
    float timeScale;
    Frames resumeFrames; // the routine starts in the Update of frame 2; 30 frames of 1/60 s
};
// googletest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

// A scaled wait counts game time, which grows by timeScale/60 s a frame, and resumes in the first
// frame that reaches the delay. At scale 1, 0.105 s is 6.3 frames, so the resume falls 7 frames
// after frame 2, in 9. At 0.5 it is 12.6 frames, hence 13 and frame 15; at 2 it is 3.15, hence 4
// and frame 6. An empty list means the wait must still be pending after all 30 frames.
const WaitCase waitCases[] = {
    {.name = "scaledWaitResumesInTheFirstFrameAtOrAfterItsDelay",
     .seconds = 0.105f,
     .realTime = false,
     .timeScale = 1,
     .resumeFrames = {9}},
    {.name = "zeroSecondWaitStillResumesOnlyInTheNextFrame",
     .seconds = 0,
     .realTime = false,
     .timeScale = 1,
     .resumeFrames = {3}},
    {.name = "halfTimeScaleStretchesAScaledWait",
     .seconds = 0.105f,
     .realTime = false,
     .timeScale = 0.5f,
     .resumeFrames = {15}},
    {.name = "doubleTimeScaleShortensAScaledWait",
     .seconds = 0.105f,
     .realTime = false,
     .timeScale = 2,
     .resumeFrames = {6}},
    {.name = "pauseHoldsAScaledWait",
     .seconds = 0.105f,
     .realTime = false,
     .timeScale = 0,
     .resumeFrames = {}},
    {.name = "realWaitKeepsRunningDuringThePause",
     .seconds = 0.105f,
     .realTime = true,
     .timeScale = 0,
     .resumeFrames = {9}},
    {.name = "realWaitIgnoresTheTimeScale",
     .seconds = 0.105f,
     .realTime = true,
     .timeScale = 0.5f,
     .resumeFrames = {9}},
    {.name = "zeroRealSecondWaitResumesInTheNextFrame",
     .seconds = 0,
     .realTime = true,
     .timeScale = 0,
     .resumeFrames = {3}},
};

class RoutineWaitTest : public RoutineTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, resumesInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    world.time().setTimeScale(c.timeScale);
    Frames resumes;
    probe("P", nullptr, [&](Probe& p) {
        p.on(Hook::Update, [&](Probe& self) {
            // Frames keep counting at time scale 0, so the paused cases begin their wait in frame
            // 2 as well. Comparing with one frame number also keeps the hook from starting a
            // second routine.
            if (self.time().frameCount() == 2)
                self.startRoutine(waitOnce(c.seconds, c.realTime, self.time(), resumes));
        });
    });
    frames(30);
    EXPECT_EQ(resumes, c.resumeFrames);
}

// The case name becomes part of the test name, so it has to be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineWaitTest, testing::ValuesIn(waitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, pauseDuringAScaledWaitPushesTheResumeBackByThePausedFrames) {
    Probe& p = probe();
    Frames resumes;
    p.startRoutine(waitOnce(0.105f, false, world.time(), resumes)); // due in frame 7
    frames(3);
    world.time().setTimeScale(0);
    frames(10);
    EXPECT_TRUE(resumes.empty());
    world.time().setTimeScale(1);
    frames(10);
    // Scaled time advances in frames 1 to 3 and 14 to 17, seven frames in all, while the ten
    // paused frames 4 to 13 add nothing: 7 + 10 = 17.
    EXPECT_EQ(resumes, (Frames{17}));
}

Routine noteEveryFrame() {
    for (;;) {
        co_await NextFrame{};
        note("routine");
    }
}

Routine nextFrameOnce(const Time& time, Frames& resumes) {
    co_await NextFrame{};
    resumes.push_back(time.frameCount());
}

TEST_F(RoutineTest, nextFrameResumesOncePerFrameAfterUpdateAndBeforeLateUpdate) {
    Probe& p = spawnProbe("P");
    // This frame gets P:Start out of the way before the journal is cleared. Together the three
    // frames last 0.018 s, below the 0.02 s that gives the next test its first fixed step; longer
    // ones would put P:FixedUpdate into the journal.
    world.frame(0.01);
    p.startRoutine(noteEveryFrame());
    journal().clear();
    // No fixed step in these frames: a wait for the next frame is not a wait for a step.
    world.frame(0.004);
    world.frame(0.004);
    EXPECT_EQ(journal(), (Journal{"P:Update", "routine", "P:LateUpdate", "P:Update", "routine",
                                  "P:LateUpdate"}));
}

TEST_F(RoutineTest, nextFrameWaitBegunInAFixedStepSkipsTheRestOfThatFrame) {
    Frames resumes;
    probe("P", nullptr, [&](Probe& p) {
        p.on(Hook::FixedUpdate, [&](Probe& self) {
            // FixedUpdate runs ahead of Update, so the routine pass of frame 1 is still to come
            // when this wait begins. The expected {2} shows that a wait for the next frame is not
            // served by the frame it began in.
            if (self.time().fixedStepCount() == 1)
                self.startRoutine(nextFrameOnce(self.time(), resumes));
        });
    });
    world.frame(0.02); // frame 1 runs the first fixed step
    EXPECT_TRUE(resumes.empty());
    world.frame(0.001);
    EXPECT_EQ(resumes, (Frames{2}));
}

TEST_F(RoutineTest, nextFrameWaitBegunInLateUpdateResumesInTheNextFrame) {
    Frames resumes;
    probe("P", nullptr, [&](Probe& p) {
        p.on(Hook::LateUpdate, [&](Probe& self) {
            if (self.time().frameCount() == 1)
                self.startRoutine(nextFrameOnce(self.time(), resumes));
        });
    });
    frames(3);
    EXPECT_EQ(resumes, (Frames{2}));
}

Routine everyFixedStep(const Time& time) {
    for (;;) {
        co_await NextFixedStep{};
        note("routine:step " + std::to_string(time.fixedStepCount()) +
             (time.inFixedStep() ? " in fixed step" : " outside"));
    }
}

TEST_F(RoutineTest, nextFixedStepResumesAfterEachPhysicsStepAndNotInFramesWithoutOne) {
    RecordingSystem physics;
    world.addSystem(&physics);
    Probe& p = spawnProbe("P");
    p.startRoutine(everyFixedStep(world.time()));
    journal().clear();
    // Unused time carries over: 0.01 s makes no step, then 0.01 + 0.03 = 0.04 s makes two steps of
    // 0.02 s within one frame. In the journal the routine follows system:contacts each time, so it
    // sees the finished result of the step.
    world.frame(0.01); // no step
    world.frame(0.03); // two steps
    world.time().setTimeScale(0);
    world.frame(0.05); // paused: no step
    EXPECT_EQ(
        journal(),
        (Journal{
            "system:input",  "P:Start",           "P:Update",        "system:animate",
            "P:LateUpdate",  "system:visibility", "system:render",   "system:input",
            "P:FixedUpdate", "system:physics",    "system:contacts", "routine:step 1 in fixed step",
            "P:FixedUpdate", "system:physics",    "system:contacts", "routine:step 2 in fixed step",
            "P:Update",      "system:animate",    "P:LateUpdate",    "system:visibility",
            "system:render", "system:input",      "P:Update",        "system:animate",
            "P:LateUpdate",  "system:visibility", "system:render"}));
    // The world was given the address of a local and outlives this test body, so the system has to
    // be unregistered before it goes out of scope.
    world.removeSystem(&physics);
}

TEST_F(RoutineTest, fixedStepWaitBegunInAFixedUpdateSkipsThatStep) {
    Frames steps;
    probe("P", nullptr, [&](Probe& p) {
        p.on(Hook::FixedUpdate, [&](Probe& self) {
            // Coroutine lambdas in these tests capture nothing and take what they need as
            // parameters. Parameters are kept in the coroutine frame, whereas captures stay in the
            // closure object, a temporary that is gone when the routine resumes.
            if (self.time().fixedStepCount() == 1)
                self.startRoutine([](const Time& t, Frames& out) -> Routine {
                    co_await NextFixedStep{};
                    out.push_back(t.fixedStepCount());
                }(self.time(), steps));
        });
    });
    world.frame(0.06); // three steps
    // The wait begins in the FixedUpdate of step 1 and is not served at the end of that step, but
    // at the end of step 2, still inside the same 0.06 s frame.
    EXPECT_EQ(steps, (Frames{2}));
}

TEST_F(RoutineTest, waitUntilResumesInTheRoutinePassOfTheFrameItsConditionHolds) {
    bool open = false;
    Frames resumes;
    Probe& p = probe("P", nullptr, [&](Probe& p) {
        p.on(Hook::Update, [&](Probe& self) {
            if (self.time().frameCount() == 4)
                open = true;
        });
    });
    p.startRoutine([](const bool& flag, const Time& t, Frames& out) -> Routine {
        // flag is itself a reference parameter, so the predicate reads the test's own variable and
        // sees it change in frame 4. A copy would stay false.
        co_await WaitUntil{[&flag] { return flag; }};
        out.push_back(t.frameCount());
    }(open, world.time(), resumes));
    frames(3);
    EXPECT_TRUE(resumes.empty());
    frames(3);
    EXPECT_EQ(resumes, (Frames{4}));
}

TEST_F(RoutineTest, waitUntilOnATrueConditionStillYieldsOnce) {
    Frames resumes;
    probe("P", nullptr, [&](Probe& p) {
        p.on(Hook::Update, [&](Probe& self) {
            if (self.time().frameCount() == 1)
                self.startRoutine([](const Time& t, Frames& out) -> Routine {
                    // Three waits on a condition that already holds cost three frames: begun in
                    // frame 1, they resume in 2, 3 and 4. If a true condition skipped the wait,
                    // the loop would run through at once and record {1, 1, 1}.
                    for (int i = 0; i < 3; ++i) {
                        co_await WaitUntil{[] { return true; }};
                        out.push_back(t.frameCount());
                    }
                }(self.time(), resumes));
        });
    });
    frames(5);
    EXPECT_EQ(resumes, (Frames{2, 3, 4}));
}

Routine deepest() {
    FrameGuard guard{"deepest"};
    note("deepest:begin");
    co_await NextFrame{};
    note("deepest:end");
}

Routine middle() {
    FrameGuard guard{"middle"};
    note("middle:begin");
    co_await finishAtOnce(); // ends without waiting: the caller goes straight on
    note("middle:after quick");
    co_await deepest();
    note("middle:after deepest");
    co_await NextFrame{};
    note("middle:end");
}

Routine outer() {
    FrameGuard guard{"outer"};
    note("outer:begin");
    co_await middle();
    note("outer:end");
}

TEST_F(RoutineTest, awaitedRoutinesRunInPlaceAndHandControlBackWhenTheyEnd) {
    Probe& p = probe();
    journal().clear();
    RoutineId id = p.startRoutine(outer());
    EXPECT_EQ(journal(), (Journal{"outer:begin", "middle:begin", "quick:ran", "middle:after quick",
                                  "deepest:begin"}));
    journal().clear();

    // One resume carries on up the chain: deepest ends, its guard goes, and middle continues in
    // the same frame as far as its own wait. Handing control back to a caller costs no extra
    // frame.
    frames(1);
    EXPECT_EQ(journal(),
              (Journal{"P:Start", "deepest:end", "deepest:released", "middle:after deepest"}));
    EXPECT_TRUE(p.isRoutineRunning(id));
    journal().clear();

    frames(1);
    EXPECT_EQ(journal(), (Journal{"middle:end", "middle:released", "outer:end", "outer:released"}));
    EXPECT_FALSE(p.isRoutineRunning(id));
}

TEST_F(RoutineTest, stoppingARoutineInsideASubRoutineEndsAndFreesTheWholeChain) {
    Probe& p = probe();
    RoutineId id = p.startRoutine(outer());
    journal().clear();
    // The chain is freed from the inside out, and its entries stand before P:Start, so it is gone
    // before the next frame gets going. No "end" entry may appear, because the bodies are dropped
    // at their waits and not run to completion.
    p.stopRoutine(id);
    EXPECT_FALSE(p.isRoutineRunning(id));
    frames(3);
    EXPECT_EQ(journal(),
              (Journal{"deepest:released", "middle:released", "outer:released", "P:Start"}));
}

TEST_F(RoutineTest, stopRoutineEndsOnlyThatRoutine) {
    Probe& p = probe();
    Frames first, second;
    RoutineId a = p.startRoutine(everyFrame(world.time(), first, "first"));
    RoutineId b = p.startRoutine(everyFrame(world.time(), second, "second"));
    EXPECT_NE(a, b);
    frames(2);
    p.stopRoutine(a);
    EXPECT_EQ(journal().back(), "first:released");
    p.stopRoutine(a); // stopping twice is harmless
    p.stopRoutine(0); // so is stopping what never started
    p.stopRoutine(b + 100);
    frames(2);
    EXPECT_EQ(first, (Frames{1, 2}));
    EXPECT_EQ(second, (Frames{1, 2, 3, 4}));
    EXPECT_FALSE(p.isRoutineRunning(a));
    EXPECT_TRUE(p.isRoutineRunning(b));
}

TEST_F(RoutineTest, stopAllRoutinesEndsTheRoutinesOfThatComponentOnly) {
    Probe& p = probe();
    Probe& other = probe("Other");
    Frames mine1, mine2, theirs;
    RoutineId a = p.startRoutine(everyFrame(world.time(), mine1));
    RoutineId b = p.startRoutine(everyFrame(world.time(), mine2));
    RoutineId c = other.startRoutine(everyFrame(world.time(), theirs));
    frames(1);
    p.stopAllRoutines();
    frames(2);
    EXPECT_EQ(mine1, (Frames{1}));
    EXPECT_EQ(mine2, (Frames{1}));
    EXPECT_EQ(theirs, (Frames{1, 2, 3}));
    EXPECT_FALSE(p.isRoutineRunning(a));
    EXPECT_FALSE(p.isRoutineRunning(b));
    EXPECT_TRUE(other.isRoutineRunning(c));
}

TEST_F(RoutineTest, routineStoppedBeforeItsWaitEndsNeverResumes) {
    Frames resumes;
    Probe& p = probe();
    RoutineId id = p.startRoutine(waitOnce(0.05f, false, world.time(), resumes));
    frames(1);
    p.stopRoutine(id);
    frames(10);
    EXPECT_TRUE(resumes.empty());
}

TEST_F(RoutineTest, routineStoppingItselfRunsOnToItsNextWaitOnly) {
    Probe& p = probe();
    RoutineId id = 0;
    // own refers to the test's variable instead of copying it, because the id is known only once
    // startRoutine has returned, after the first part has run. The wait ahead of stopRoutine(own)
    // makes the value valid; without it the routine would read 0.
    id = p.startRoutine([](Probe& self, const RoutineId& own) -> Routine {
        co_await NextFrame{};
        // The routine is on the stack here, so stopping it takes effect at its next wait. Freeing
        // the frame now would pull it from under the code still executing in it.
        self.stopRoutine(own);
        note("after stop");
        co_await NextFrame{};
        note("resumed after stop");
    }(p, id));
    journal().clear();
    frames(3);
    EXPECT_EQ(journal(), (Journal{"P:Start", "after stop"}));
    EXPECT_FALSE(p.isRoutineRunning(id));
}

TEST_F(RoutineTest, disablingTheComponentKeepsItsRoutinesRunning) {
    Probe& p = probe();
    Frames resumes;
    RoutineId id = p.startRoutine(everyFrame(world.time(), resumes));
    frames(1);
    // Switching the component off leaves its routines alone, while deactivating its object, in the
    // table that follows, ends them.
    p.setEnabled(false);
    frames(2);
    EXPECT_EQ(resumes, (Frames{1, 2, 3}));
    EXPECT_TRUE(p.isRoutineRunning(id));
}

// How a test ends a routine's owner after frame 2.
struct EndCase {
    const char* name;
    std::function<void(World&, Probe&)> end;
    Frames resumeFrames; // of a routine resuming every frame, over 5 frames
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

const EndCase endCases[] = {
    {.name = "deactivatingTheObject",
     .end = [](World&, Probe& p) { p.gameObject().setActive(false); },
     .resumeFrames = {1, 2}},
    {.name = "deactivatingAParent",
     .end = [](World&, Probe& p) { p.transform().parent()->gameObject().setActive(false); },
     .resumeFrames = {1, 2}},
    {.name = "destroyingTheObjectImmediately",
     .end = [](World& w, Probe& p) { w.destroyImmediate(p.gameObject()); },
     .resumeFrames = {1, 2}},
    // A destroy at the end of the next frame lets the routine have that frame still.
    {.name = "destroyingTheObject",
     .end = [](World& w, Probe& p) { w.destroy(p.gameObject()); },
     .resumeFrames = {1, 2, 3}},
    {.name = "destroyingTheComponent",
     .end = [](World& w, Probe& p) { w.destroy(p); },
     .resumeFrames = {1, 2, 3}},
    {.name = "destroyingAParent",
     .end = [](World& w, Probe& p) { w.destroy(p.transform().parent()->gameObject()); },
     .resumeFrames = {1, 2, 3}},
};

class RoutineEndTest : public RoutineTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, routineEndsAndIsFreedWhen) {
    const EndCase& c = GetParam();
    GameObject& parent = world.createObject("Parent");
    Probe& p = probe("P", &parent.transform());
    Frames resumes;
    RoutineId id = p.startRoutine(everyFrame(world.time(), resumes));
    frames(2);
    c.end(world, p);
    frames(3);
    EXPECT_EQ(resumes, c.resumeFrames);
    // The world is asked instead of the probe, since several cases have destroyed p by now. The
    // single loop:released entry then shows that the frame was freed, and freed once.
    EXPECT_FALSE(world.isRoutineRunning(id));
    EXPECT_EQ(entriesOf("loop:"), (Journal{"loop:released"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineEndTest, testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, reactivatingTheObjectDoesNotRestartItsRoutines) {
    Probe& p = probe();
    Frames resumes;
    RoutineId id = p.startRoutine(everyFrame(world.time(), resumes));
    frames(1);
    // Both calls fall between two frames, so no frame sees the object inactive. The routine is
    // lost all the same, which shows that deactivation ends it on the spot and not in the next
    // routine pass.
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(resumes, (Frames{1}));
    EXPECT_FALSE(p.isRoutineRunning(id));
}

struct RefusedCase {
    const char* name;
    std::function<void(World&, Probe&)> prepare;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase refusedCases[] = {
    {.name = "inactiveObject",
     .prepare = [](World&, Probe& p) { p.gameObject().setActive(false); }},
    {.name = "objectUnderAnInactiveParent",
     .prepare = [](World&, Probe& p) { p.transform().parent()->gameObject().setActive(false); }},
    {.name = "destroyedObject",
     .prepare = [](World& w, Probe& p) { w.destroyImmediate(p.gameObject()); }},
};

class RoutineRefusedTest : public RoutineTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RoutineRefusedTest, routineIsNotStartedOnAComponentOfAn) {
    GameObject& parent = world.createObject("Parent");
    Probe& p = probe("P", &parent.transform());
    GetParam().prepare(world, p);
    journal().clear();
    LogCapture log;
    // Calling the lambda creates the coroutine but does not enter its body; that is left to
    // startRoutine. A refused routine therefore leaves no refused:released entry either, because
    // its guard was not constructed.
    RoutineId id = p.startRoutine([]() -> Routine {
        FrameGuard guard{"refused"};
        note("refused:ran");
        co_await NextFrame{};
    }());
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(log.contains("routine not started")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("\"P\""));
    EXPECT_TRUE(journal().empty()) << "the routine's body must not run";
    frames(2);
    EXPECT_TRUE(entriesOf("refused:").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineRefusedTest, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, disabledComponentOnAnActiveObjectMayStartARoutine) {
    Probe& p = probe();
    p.setEnabled(false);
    Frames resumes;
    RoutineId id = p.startRoutine(everyFrame(world.time(), resumes));
    EXPECT_NE(id, 0u);
    frames(2);
    EXPECT_EQ(resumes, (Frames{1, 2}));
}

Routine destroyOwnObject(World& world, Probe& self, bool immediately) {
    note("self:begin");
    co_await NextFrame{};
    if (immediately)
        world.destroyImmediate(self.gameObject());
    else
        world.destroy(self.gameObject());
    // The routine's current part runs on; nothing after its next wait does.
    note("self:after destroy");
    co_await NextFrame{};
    note("self:resumed after destroy");
}

TEST_F(RoutineTest, routineDestroyingItsOwnObjectEndsAtItsNextWait) {
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately ? "destroyImmediate" : "destroy");
        journal().clear();
        Probe& p = probe();
        Ref<GameObject> object(&p.gameObject());
        RoutineId id = p.startRoutine(destroyOwnObject(world, p, immediately));
        frames(3);
        EXPECT_EQ(entriesOf("self:"), (Journal{"self:begin", "self:after destroy"}));
        EXPECT_FALSE(object);
        EXPECT_FALSE(world.isRoutineRunning(id));
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

TEST_F(RoutineTest, routineDestroyingItsOwnObjectInItsFirstPartEndsThere) {
    Probe& p = probe();
    RoutineId id = p.startRoutine([](World& w, Probe& self) -> Routine {
        // The object goes while startRoutine is still running the first part. The routine counts
        // as ended by the time the call returns, even though it has reached a wait that it would
        // otherwise resume from.
        w.destroyImmediate(self.gameObject());
        co_await NextFrame{};
        note("resumed");
    }(world, p));
    EXPECT_FALSE(world.isRoutineRunning(id));
    frames(2);
    EXPECT_TRUE(entriesOf("resumed").empty());
}

Routine starter(Probe& target, const Time& time, Frames& childResumes, RoutineId& child) {
    note("outer:begin");
    co_await NextFrame{};
    note("outer:starting child");
    child = target.startRoutine([](const Time& t, Frames& out) -> Routine {
        note("child:begin");
        co_await NextFrame{};
        out.push_back(t.frameCount());
        note("child:end");
    }(time, childResumes));
    note("outer:child started");
    co_await NextFrame{};
    note("outer:end");
}

TEST_F(RoutineTest, routineStartedFromInsideARoutineRunsItsFirstPartAtOnceThenOnItsOwn) {
    for (bool sameComponent : {true, false}) {
        SCOPED_TRACE(sameComponent ? "same component" : "another component");
        journal().clear();
        Probe& a = probe("A");
        Probe& b = sameComponent ? a : probe("B");
        Frames childResumes;
        RoutineId child = 0;
        // The frame counter carries on between the rounds. The first starts at 0 and runs 1 + 2 +
        // 1 frames, so the second starts at 4 and expects its child in frame 6 instead of 2.
        const uint64_t startFrame = world.time().frameCount();
        RoutineId parent = a.startRoutine(starter(b, world.time(), childResumes, child));
        frames(1);
        EXPECT_NE(child, 0u);
        EXPECT_NE(child, parent);
        EXPECT_EQ(entriesOf("outer:"),
                  (Journal{"outer:begin", "outer:starting child", "outer:child started"}));
        // The child was added while the routine pass of this frame was under way. That pass must
        // not resume it, so child:begin stands without child:end.
        EXPECT_EQ(entriesOf("child:"), (Journal{"child:begin"}));

        // The child began its wait in frame 1 and the parent's end does not touch it.
        a.stopRoutine(parent);
        frames(2);
        EXPECT_EQ(childResumes, (Frames{startFrame + 2}));
        EXPECT_EQ(entriesOf("outer:").back(), "outer:child started");
        EXPECT_FALSE(world.isRoutineRunning(child));
        world.destroyImmediate(a.gameObject());
        if (!sameComponent)
            world.destroyImmediate(b.gameObject());
        frames(1);
    }
}

using RoutineDeathTest = RoutineTest;

// The child's first part ends the routine that is starting it (by ending their object) while
// that routine is still on the stack: the starter's frame must stay intact until it reaches its
// wait. Freeing it early lets the starter run on in freed memory, so the scenario runs in a
// child process: a regression corrupts that process only, and shows as its exit code.
TEST_F(RoutineDeathTest, childRoutineEndingItsStarterInItsFirstPartLeavesTheStarterFrameAlone) {
    auto starterSurvives = [&] {
        Probe& p = probe();
        RoutineId outerId = p.startRoutine([](World& w, Probe& self) -> Routine {
            FrameGuard guard{"outer"};
            co_await NextFrame{};
            self.startRoutine([](World& w2, Probe& s) -> Routine {
                // This ends both routines, the child that is running and its starter further down
                // the stack, because they belong to the same probe.
                w2.destroyImmediate(s.gameObject());
                co_await NextFrame{};
            }(w, self));
            note("outer:back from startRoutine");
            co_await NextFrame{};
            note("outer:resumed");
        }(world, p));
        journal().clear();
        frames(3);
        const Journal order = entriesOf("outer:");
        // The order is the evidence: "released" ahead of "back from startRoutine" would mean the
        // starter's frame was freed while still in use.
        const bool intact = order == Journal{"outer:back from startRoutine", "outer:released"} &&
                            !world.isRoutineRunning(outerId);
        // The journal of the child process is lost to the parent, so stderr is the way to show it
        // when the check fails.
        if (!intact)
            std::fprintf(stderr, "starter journal: %s\n", testing::PrintToString(order).c_str());
        return intact;
    };
    // std::_Exit ends the child process at once with the verdict as its exit code, without running
    // destructors or exit handlers that could change the outcome.
    EXPECT_EXIT(std::_Exit(starterSurvives() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(RoutineTest, routineEndedByAnExceptionLogsItAndTheGameGoesOn) {
    Probe& p = probe();
    LogCapture log;
    RoutineId id = p.startRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("door jammed");
    }());
    // Frame 1 throws and frame 2 shows that the world still runs. The next routine starts after
    // frame 2, which is why it first records 3.
    frames(2);
    EXPECT_FALSE(p.isRoutineRunning(id));
    EXPECT_TRUE(log.contains("door jammed")) << testing::PrintToString(log.lines());
    Frames resumes;
    p.startRoutine(everyFrame(world.time(), resumes));
    frames(1);
    EXPECT_EQ(resumes, (Frames{3}));
}

TEST_F(RoutineTest, exceptionInASubRoutineEndsTheRoutineAwaitingIt) {
    Probe& p = probe();
    LogCapture log;
    RoutineId id = p.startRoutine([]() -> Routine {
        // The failure of the inner routine must end the outer one at this co_await. The notes
        // after it exist to expose a caller that carried on.
        co_await []() -> Routine {
            co_await NextFrame{};
            throw std::runtime_error("hinge broke");
        }();
        note("outer:after failed sub-routine");
        co_await NextFrame{};
        note("outer:resumed");
    }());
    frames(3);
    EXPECT_TRUE(log.contains("hinge broke"));
    EXPECT_FALSE(p.isRoutineRunning(id));
    EXPECT_TRUE(entriesOf("outer:").empty()) << testing::PrintToString(journal());
}

} // namespace
} // namespace vyr::test
