/*
 * Checks how the world's clock advances: scaled and real time, the number of fixed steps in a
 * frame, and which clock is read inside and outside a fixed step. A table sets the clock's
 * options, runs equal frames and compares the totals, with the FixedUpdate calls of a Probe
 * confirming the step counter. Further tests record readings from within hooks, mark a level load
 * and resume from a pause. The options are set before the frames they are meant to affect.
 */
#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

namespace vyr::test {
namespace {

struct ClockCase {
    const char* name;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int maxFixedSteps = 8;
    float maximumDeltaTime = 1.0f / 3.0f;
    double frameSeconds = 1.0 / 60;
    int frames = 60;
    // after the frames
    double time;
    double unscaledTime;
    uint64_t fixedSteps;
    // Length of the last frame in scaled time, after clamping.
    float deltaTime;
};

// The steps are the whole fixed steps that fit into scaled time, up to a cap per frame. At half
// speed 60 frames give 0.5 s, and 0.5 / 0.02 is 25. A hitch of 1 s is clamped to 1/3 s, which
// holds 16 whole steps of 0.02 s: the default cap cuts them to 8, while a cap of 20 lets all 16
// run. Real time still advances by the full second.
const ClockCase clockCases[] = {
    {.name = "defaultsStepPhysicsFiftyTimesASecond",
     .time = 1,
     .unscaledTime = 1,
     .fixedSteps = 50,
     .deltaTime = 1.0f / 60},
    {.name = "halfSpeedHalvesScaledTimeAndSteps",
     .timeScale = 0.5f,
     .time = 0.5,
     .unscaledTime = 1,
     .fixedSteps = 25,
     .deltaTime = 1.0f / 120},
    {.name = "doubleSpeedDoublesScaledTimeAndSteps",
     .timeScale = 2,
     .frames = 30,
     .time = 1,
     .unscaledTime = 0.5,
     .fixedSteps = 50,
     .deltaTime = 1.0f / 30},
    {.name = "pauseStopsScaledTimeAndPhysicsButNotRealTime",
     .timeScale = 0,
     .time = 0,
     .unscaledTime = 1,
     .fixedSteps = 0,
     .deltaTime = 0},
    {.name = "shorterFixedStepStepsMoreOften",
     .fixedDeltaTime = 0.01f,
     .time = 1,
     .unscaledTime = 1,
     .fixedSteps = 100,
     .deltaTime = 1.0f / 60},
    {.name = "hitchIsClampedAndItsStepBacklogCapped",
     .frameSeconds = 1,
     .frames = 1,
     .time = 1.0 / 3,
     .unscaledTime = 1,
     .fixedSteps = 8,
     .deltaTime = 1.0f / 3},
    {.name = "higherCapRunsTheWholeClampedBacklog",
     .maxFixedSteps = 20,
     .frameSeconds = 1,
     .frames = 1,
     .time = 1.0 / 3,
     .unscaledTime = 1,
     .fixedSteps = 16,
     .deltaTime = 1.0f / 3},
    {.name = "raisedMaximumDeltaLetsALongFrameThrough",
     .maxFixedSteps = 100,
     .maximumDeltaTime = 1,
     .frameSeconds = 1,
     .frames = 1,
     .time = 1,
     .unscaledTime = 1,
     .fixedSteps = 50,
     .deltaTime = 1},
};

class ClockTest : public EngineTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, advancesScaledRealAndFixedTime) {
    const ClockCase& c = GetParam();
    Time& t = world.time();
    t.setTimeScale(c.timeScale);
    t.setFixedDeltaTime(c.fixedDeltaTime);
    t.setMaxFixedStepsPerFrame(c.maxFixedSteps);
    t.setMaximumDeltaTime(c.maximumDeltaTime);
    int fixedUpdates = 0;
    spawnProbe("Counter", nullptr, [&](Probe& p) {
        p.logTicks = false;
        p.on(Hook::FixedUpdate, [&](Probe&) { ++fixedUpdates; });
    });

    frames(c.frames, c.frameSeconds);
    // Scaled time passes through float settings and needs the wider tolerance: 1/3 as a float is
    // already about 1e-8 away from the double.
    EXPECT_NEAR(t.timeAsDouble(), c.time, 1e-5);
    EXPECT_NEAR(t.unscaledTimeAsDouble(), c.unscaledTime, 1e-9);
    EXPECT_FLOAT_EQ(t.realtimeSinceStartup(), float(c.unscaledTime));
    EXPECT_EQ(t.fixedStepCount(), c.fixedSteps);
    // Each counted step must have reached the component exactly once.
    EXPECT_EQ(uint64_t(fixedUpdates), c.fixedSteps);
    EXPECT_FLOAT_EQ(t.deltaTime(), c.deltaTime);
    // The unscaled delta is not clamped, so a hitch shows its full length here.
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), float(c.frameSeconds));
    EXPECT_EQ(t.frameCount(), uint64_t(c.frames));
    EXPECT_FALSE(t.inFixedStep());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTest, testing::ValuesIn(clockCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TimeTest : public EngineTest {};

TEST_F(TimeTest, fixedStepsReadTheFixedClockAndFramesTheFrameClock) {
    // Both hooks use the same calls to read the clock; what these return depends on whether a
    // fixed step is running.
    struct Reading {
        bool inFixedStep;
        float deltaTime;
        double time;
    };
    std::vector<Reading> fixed, frame;
    spawnProbe("Reader", nullptr, [&](Probe& p) {
        p.logTicks = false;
        p.on(Hook::FixedUpdate, [&](Probe& self) {
            const Time& t = self.time();
            fixed.push_back({t.inFixedStep(), t.deltaTime(), t.timeAsDouble()});
        });
        p.on(Hook::Update, [&](Probe& self) {
            const Time& t = self.time();
            frame.push_back({t.inFixedStep(), t.deltaTime(), t.timeAsDouble()});
        });
    });
    world.frame(0.05); // two fixed steps, at 0.02 and 0.04

    ASSERT_EQ(fixed.size(), 2u);
    for (size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_TRUE(fixed[i].inFixedStep);
        EXPECT_FLOAT_EQ(fixed[i].deltaTime, 0.02f);
        // A step reads the time at its end, so the first one sees 0.02 and not 0.
        EXPECT_NEAR(fixed[i].time, 0.02 * double(i + 1), 1e-6);
    }
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FALSE(frame[0].inFixedStep);
    EXPECT_FLOAT_EQ(frame[0].deltaTime, 0.05f);
    EXPECT_NEAR(frame[0].time, 0.05, 1e-9);
    // Fixed time trails the frame's 0.05 s, as the remaining 0.01 s is too short for another step.
    EXPECT_NEAR(world.time().fixedTime(), 0.04, 1e-6);
}

TEST_F(TimeTest, timeSinceLevelLoadCountsScaledTimeFromTheLoad) {
    frames(30);
    world.markLevelLoaded();
    EXPECT_FLOAT_EQ(world.time().timeSinceLevelLoad(), 0);
    world.time().setTimeScale(0.5f);
    frames(60);
    EXPECT_NEAR(world.time().timeSinceLevelLoad(), 0.5, 1e-5);
    // Marking the load restarts only the level clock. Total time keeps the 0.5 s from before it
    // and adds 60 frames at half speed, another 0.5 s.
    EXPECT_NEAR(world.time().time(), 1.0, 1e-5);
}

TEST_F(TimeTest, resumingFromPauseDoesNotBurstPhysicsSteps) {
    world.time().setTimeScale(0);
    // Two seconds of real time, which would be 100 steps if the pause had built up a backlog.
    frames(120);
    world.time().setTimeScale(1);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.time().fixedStepCount(), 0u);
    // The first frame after the pause brings 0.0167 s, less than one step. With the second the sum
    // is 0.0333 s, enough for exactly one.
    world.frame(1.0 / 60);
    EXPECT_EQ(world.time().fixedStepCount(), 1u);
}

} // namespace
} // namespace vyr::test
