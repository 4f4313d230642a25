/*
 * Checks when a component's named, delayed calls run, in what order, and what ends them. The tests
 * spawn Probe components into the fixture's world, register callbacks on them, advance the world
 * by frames and compare what the callbacks counted or wrote to the shared journal. A table drives
 * the timing cases, while separate tests cover order, names, changes made from within a call,
 * calls by operation name, and lifetime. Calls are registered before the frames meant to run them,
 * because advancing the world is what runs them.
 */
#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

#include <optional>

namespace vyr::test {
namespace {

using Journal = std::vector<std::string>;

class ScheduledCallTest : public EngineTest {
protected:
    // Tick logging is off so that per-frame entries stay out of the journal, which some tests
    // compare as a whole.
    Probe& probe(const std::string& name = "P") {
        return spawnProbe(name, nullptr, [](Probe& p) { p.logTicks = false; });
    }
};

struct TimingCase {
    const char* name;
    float delay;
    std::optional<float> interval; // none: a single call
    float timeScale = 1;
    int frames = 30; // of 1/60 s
    // Frame counts read inside the calls; the first frame after the start counts as 1.
    std::vector<uint64_t> callFrames;
};

// A call runs in the first frame whose scaled time reaches its due time. At 60 frames a second
// 0.105 s is 6.3 frames, hence frame 7, and at half speed 12.6 frames, hence 13. The repeating
// case is due at 3.3 frames and then every 6, giving 4, 10, 16, 22 and 28; the next, 34, lies past
// the 30 frames run. Nonzero delays fall between frames, so float rounding cannot move a call to a
// neighbouring one.
const TimingCase timingCases[] = {
    {.name = "singleCallRunsInTheFirstFrameAtOrAfterItsDelay",
     .delay = 0.105f,
     .interval = {},
     .callFrames = {7}},
    {.name = "zeroDelayRunsInTheCurrentFrame", .delay = 0, .interval = {}, .callFrames = {1}},
    {.name = "repeatingCallKeepsItsInterval",
     .delay = 0.055f,
     .interval = 0.1f,
     .callFrames = {4, 10, 16, 22, 28}},
    {.name = "zeroIntervalRepeatsEveryFrame",
     .delay = 0,
     .interval = 0.0f,
     .frames = 4,
     .callFrames = {1, 2, 3, 4}},
    {.name = "delaysFollowScaledTime",
     .delay = 0.105f,
     .interval = {},
     .timeScale = 0.5f,
     .callFrames = {13}},
    {.name = "pauseHoldsEveryCall", .delay = 0, .interval = 0.0f, .timeScale = 0, .callFrames = {}},
};

class ScheduledCallTimingTest : public ScheduledCallTest,
                                public testing::WithParamInterface<TimingCase> {};

TEST_P(ScheduledCallTimingTest, runsAtTheDueFrames) {
    const TimingCase& c = GetParam();
    world.time().setTimeScale(c.timeScale);
    Probe& p = probe();
    std::vector<uint64_t> calls;
    auto call = [&] { calls.push_back(p.time().frameCount()); };
    // Tests whether an interval is present, not its value: an interval of 0 still means a
    // repeating call.
    if (c.interval)
        p.scheduleRepeating("tick", c.delay, *c.interval, call);
    else
        p.schedule("tick", c.delay, call);
    frames(c.frames);
    EXPECT_EQ(calls, c.callFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduledCallTimingTest, testing::ValuesIn(timingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledCallTest, callsDueInTheSameFrameRunEarliestFirst) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    // Gets the Start entries of both probes written now, so that the clear below removes them and
    // only the four calls remain.
    frames(1);
    a.schedule("late", 0.03f, [] { note("A late"); });
    b.schedule("early", 0.01f, [] { note("B early"); });
    a.schedule("tie", 0.02f, [] { note("A tie"); });
    b.schedule("tie", 0.02f, [] { note("B tie"); });
    journal().clear();
    // One long frame makes all four calls due together. They run by due time across components,
    // and the tie at 0.02 s goes to A, whose call was scheduled first.
    world.frame(0.05);
    EXPECT_EQ(journal(), (Journal{"B early", "A tie", "B tie", "A late"}));
}

TEST_F(ScheduledCallTest, isScheduledAndCancelWorkByName) {
    Probe& p = probe();
    Probe& other = probe("Other");
    int shots = 0, ticks = 0;
    p.schedule("shot", 0.1f, [&] { ++shots; });
    p.scheduleRepeating("tick", 0, 0.0f, [&] { ++ticks; });
    other.schedule("shot", 0.1f, [] {});
    EXPECT_TRUE(p.isScheduled("shot"));
    EXPECT_TRUE(p.isScheduled("tick"));
    EXPECT_FALSE(p.isScheduled("other"));

    p.cancelScheduled("shot");
    EXPECT_FALSE(p.isScheduled("shot"));
    EXPECT_TRUE(other.isScheduled("shot")); // names belong to their component
    // Ten frames last about 0.167 s, well past the 0.1 s delay, so a count of 0 shows that the
    // cancelled call did not run.
    frames(10);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(p.isScheduled("tick")); // repeating calls stay scheduled

    p.cancelAllScheduled();
    EXPECT_FALSE(p.isAnyScheduled());
    frames(2);
    EXPECT_EQ(ticks, 10);
    frames(6);
    EXPECT_FALSE(other.isScheduled("shot")); // a single call is over once it ran
}

TEST_F(ScheduledCallTest, callCanCancelOrAddCallsOfTheSameFrame) {
    Probe& p = probe();
    p.schedule("first", 0, [&] {
        note("first");
        p.cancelScheduled("second");
        // Added while the frame's calls are running, so even with no delay it waits for the next
        // frame.
        p.schedule("added", 0, [] { note("added"); });
    });
    p.schedule("second", 0, [] { note("second"); });
    world.frame(0.01);
    EXPECT_EQ(journal(), (Journal{"P:Awake", "P:OnEnable", "P:Start", "first"}));
    world.frame(0.01);
    EXPECT_EQ(journal().back(), "added");
}

TEST_F(ScheduledCallTest, invokeCallsARegisteredZeroArgumentOperationByName) {
    Probe& p = probe();
    EXPECT_TRUE(p.invoke("Fire", 0.05f));
    EXPECT_TRUE(p.isScheduled("Fire"));
    EXPECT_FALSE(p.invoke("Add", 0)); // takes an argument
    EXPECT_FALSE(p.invoke("Missing", 0));
    // The delay of 0.05 s is three frames. The checks come after two and after four, so rounding
    // at the third cannot matter.
    frames(2);
    EXPECT_EQ(p.fired, 0);
    frames(2);
    EXPECT_EQ(p.fired, 1);

    // A component added in code is of its registered type too, operations and all.
    GameObject& o = world.createObject("Plain");
    Probe* plain = o.addComponent<Probe>();
    EXPECT_TRUE(plain->invoke("Fire", 0));
    frames(1);
    EXPECT_EQ(plain->fired, 1);
}

TEST_F(ScheduledCallTest, callsSurviveDeactivationAndDisabling) {
    Probe& p = probe();
    int calls = 0;
    p.scheduleRepeating("tick", 0, 0.0f, [&] { ++calls; });
    p.setEnabled(false);
    frames(2);
    p.gameObject().setActive(false);
    frames(2);
    // Two frames while disabled and two while inactive, with one call in each.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(p.isScheduled("tick"));
}

TEST_F(ScheduledCallTest, callsEndWithTheirComponent) {
    Probe& p = probe();
    Probe& q = probe("Q");
    Probe& killer = probe("Killer");
    int calls = 0;
    p.scheduleRepeating("tick", 0, 0.0f, [&] { ++calls; });
    q.schedule("later", 0.1f, [&] { ++calls; });
    // Destroyed by an earlier call of the same frame: its own due call must not run.
    killer.schedule("kill", 0, [&] { world.destroyImmediate(q.gameObject()); });
    q.schedule("sameFrame", 0, [&] { ++calls; });
    // Only the tick of p counts. "kill" was scheduled before "sameFrame" and is due at the same
    // time, so it runs first and ends the calls of q.
    world.frame(0.01);
    EXPECT_EQ(calls, 1);

    world.destroy(p);
    EXPECT_TRUE(p.isScheduled("tick"));
    world.frame(0.01); // still alive during this frame's calls
    EXPECT_EQ(calls, 2);
    // Also runs past the 0.1 s of "later", which must have ended together with q.
    frames(20);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace vyr::test
