#include "flight/GTrail.h"
#include "flight/MotionTestSupport.h"
#include "platform/render/LineRenderer.h"
#include "support/Near.h"

namespace vyr::test {
namespace {

constexpr int slots = GAircraft::surfacetrails_points;

// An aircraft at the origin facing +z with one wing-tip trail record drawn by a line renderer.
class TrailTest : public MotionTest {
protected:
    TrailTest()
        : a(aircraft())
        , tip(world.createObject("Tip_trail_", &a.transform()))
        , line(*tip.addComponent<LineRenderer>()) {
        GAircraft::LabeledSurfaceTrailDesc& r = a.labeled_surfacetrails[0];
        r.gameObject = &tip;
        setUpRing(r);
        a.labeled_surfacetrails_count = 1;
        a.inputTrails().output = 1;
    }

    // Every slot starts at zero and unflagged, so a slot that was never written can be told from a
    // flagged one. Takes the shared base, so it serves both the aircraft's record and a GTrail
    // component.
    void setUpRing(TrailParams& t) {
        t.linePoints.assign(slots, Vector3::zero());
        t.linePointsEnabled.assign(slots, false);
        t.lineRenderer = &line;
    }
    TrailParams& trail() { return a.labeled_surfacetrails[0]; }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            a.ProcessTrails();
    }
    // Steps through whole recording periods: each period's first step records a new point, so
    // the step after them records the next.
    void record(int points = 1) { steps(3 * points); }
    int vertices() const { return line.positionCount(); }

    GAircraft& a;
    GameObject& tip;
    LineRenderer& line;
};

TEST_F(TrailTest, RecordsAPointEveryThirdStepAndTheHeadFollowsThePartBetween) {
    // Steps 1 to 3 write slot 1, ending at z = 3; steps 4 to 6 write slot 2, ending at z = 6; step
    // 7 opens slot 3 at z = 7. The first point goes to slot 1, not slot 0.
    for (int i = 1; i <= 7; ++i) {
        tip.transform().setPosition({0, 0, float(i)});
        a.ProcessTrails();
        if (i == 1) {
            EXPECT_EQ(vertices(), 0) << "one point draws nothing";
        }
        if (i == 4) {
            EXPECT_EQ(vertices(), 1) << "two points draw one vertex";
        }
    }
    EXPECT_EQ(trail().linePoint, 3) << "recorded at steps 1, 4 and 7";
    EXPECT_TRUE(near(trail().linePoints[1], {0, 0, 3})) << "rewritten until step 4 moved on";
    EXPECT_TRUE(near(trail().linePoints[2], {0, 0, 6}));
    EXPECT_TRUE(near(trail().linePoints[3], {0, 0, 7}));
    ASSERT_EQ(vertices(), 2) << "the run behind the head";
    // Vertices run from newest to oldest, and the head at z = 7 is not among them.
    EXPECT_TRUE(near(line.getPosition(0), {0, 0, 6}));
    EXPECT_TRUE(near(line.getPosition(1), {0, 0, 3}));
}

// Where the trail settings live: in the aircraft's own record, or in a GTrail component that is
// switched on or off by itself.
enum class Owner { record, enabledComponent, disabledComponent };

// The defaults describe a trail that is on, so a row states only what it varies. Designated
// initializers must keep the order of these fields.
struct SwitchCase {
    const char* name;
    TTrailMode mode = TTrailMode::standard;
    float trails = 1;
    float throttle = 0;
    float worldHeight = 0;
    // Added to the world height before the comparison: 79000 + 1000 reaches the threshold and is
    // off, while 79000 + 990 stays below it and is on.
    float heightOffset = 0;
    Owner owner = Owner::record;
    bool on;
};

const SwitchCase switchCases[] = {
    {.name = "TrailsControlAtExactlyATenthIsOff", .trails = 0.1f, .on = false},
    {.name = "TrailsControlAboveATenthIsOn", .trails = 0.11f, .on = true},
    {.name = "ThrottleModeFollowsTheThrottle",
     .mode = TTrailMode::throttle,
     .trails = 0,
     .throttle = 0.5f,
     .on = true},
    {.name = "ThrottleModeIgnoresTheTrailsControl",
     .mode = TTrailMode::throttle,
     .trails = 1,
     .throttle = 0.1f,
     .on = false},
    {.name = "AtTheHeightThresholdIsOff", .worldHeight = 79000, .heightOffset = 1000, .on = false},
    {.name = "BelowTheHeightThresholdIsOn", .worldHeight = 79000, .heightOffset = 990, .on = true},
    {.name = "AnEnabledComponentIsOn", .owner = Owner::enabledComponent, .on = true},
    {.name = "ADisabledComponentIsOff", .owner = Owner::disabledComponent, .on = false},
};

class TrailSwitch : public TrailTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(TrailSwitch, WritesAFlaggedHeadOnlyWhenOn) {
    const SwitchCase& c = GetParam();
    a.inputTrails().output = c.trails;
    a.inputThrottle().output = c.throttle;
    a.height = c.heightOffset;
    a.transform().setPosition({0, c.worldHeight, 0});
    TrailParams* t = &trail();
    if (c.owner != Owner::record) {
        a.labeled_surfacetrails_count = 0;
        auto* component = tip.addComponent<GTrail>();
        component->trailEnabled = c.owner == Owner::enabledComponent;
        setUpRing(*component);
        a.surfacetrails[0] = component;
        a.surfacetrails_count = 1;
        t = component;
    }
    t->mode = c.mode;
    a.ProcessTrails();
    EXPECT_EQ(bool(t->linePointsEnabled[1]), c.on);
    EXPECT_TRUE(near(t->linePoints[1], c.on ? tip.transform().position() : Vector3::zero()));
}

INSTANTIATE_TEST_SUITE_P(Controls, TrailSwitch, testing::ValuesIn(switchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrailTest, SwitchingOffAndOnLeavesAGapThatEndsTheDrawnRun) {
    record(3);
    a.inputTrails().output = 0;
    record(2);
    a.inputTrails().output = 1;
    tip.transform().setPosition({5, 0, 0});
    record(2);
    ASSERT_EQ(vertices(), 1) << "only the new run: head and one point behind it";
    EXPECT_TRUE(near(line.getPosition(0), {5, 0, 0}));
}

TEST_F(TrailTest, WithTheHeadOffTheRunIsDrawnFromItsNewestPointLeavingOutTheOldest) {
    for (int i = 1; i <= 4; ++i) {
        tip.transform().setPosition({float(i), 0, 0});
        record();
    }
    a.inputTrails().output = 0;
    record();
    ASSERT_EQ(vertices(), 3) << "four recorded points, one fewer drawn";
    EXPECT_TRUE(near(line.getPosition(0), {4, 0, 0}));
    EXPECT_TRUE(near(line.getPosition(1), {3, 0, 0}));
    EXPECT_TRUE(near(line.getPosition(2), {2, 0, 0}));
}

TEST_F(TrailTest, TheRingWrapsAfterThreeHundredPointsAndDrawsAtMostTheRunBehindTheHead) {
    // Point 300 lands in slot 0 and point 301 in slot 1, overwriting the oldest. With all 300
    // slots flagged, leaving out the head gives 299 vertices.
    record(slots + 1);
    EXPECT_EQ(trail().linePoint, 1);
    EXPECT_EQ(vertices(), slots - 1);
}

TEST_F(TrailTest, RecordedPointsDriftWithTheWindEveryStep) {
    steadyWind({2, 0, 1});
    record(2);
    // Slot 1 is behind the head by now, so the next step no longer rewrites it from the tip and
    // only the drift shows.
    const Vector3 before = trail().linePoints[1];
    a.ProcessTrails();
    EXPECT_TRUE(near(trail().linePoints[1] - before, Vector3{2, 0, 1} * fixedStep(), 1e-5f));
}

TEST_F(TrailTest, AnOffsetMovesEveryPointButTheNewestOnce) {
    record(3);
    // Offsets add up until the next step: two calls of 1 move slots 1 to 3 by 2, while slot 4,
    // recorded in that step, stays at the tip.
    EXPECT_TRUE(a.addTrails({0, 1, 0}));
    EXPECT_TRUE(a.addTrails({0, 1, 0}));
    a.ProcessTrails(); // records the fourth point
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_TRUE(near(trail().linePoints[size_t(slot)], {0, 2, 0})) << slot;
    EXPECT_TRUE(near(trail().linePoints[4], {0, 0, 0})) << "the newest";
    a.ProcessTrails();
    EXPECT_TRUE(near(trail().linePoints[1], {0, 2, 0})) << "applied once, then cleared";
}

TEST_F(TrailTest, PropellerWashPushesNearbyPointsBackAndIsPublishedToTheDrives) {
    GAircraft::LabeledSurfaceDriveDesc& washing = a.labeled_surfacedrives[0];
    washing.gameObject = &world.createObject("Prop_engine_", &a.transform());
    washing.gameObject->transform().setLocalPosition({0, 0, 2});
    washing.bladeWashSpeed = 10;
    GAircraft::LabeledSurfaceDriveDesc& still = a.labeled_surfacedrives[1];
    // Shares the first drive's place but is disabled, so its speed of 1000 would show up in both
    // the push and the published value if it were counted.
    still.gameObject = washing.gameObject;
    still.bladeWashSpeed = 1000;
    still.bladeWashEnabled = false;
    a.labeled_surfacedrives_count = 2;

    record(2);
    const Vector3 before = trail().linePoints[1];
    a.ProcessTrails();
    // Within the drive's 20 m reach: back by 10 m/s * dt * (20 - r)^2 / 20^2.
    const float r = Vector3::distance(before, {0, 0, 2});
    ASSERT_LT(r, 20);
    const float push = 10 * fixedStep() * (20 - r) * (20 - r) / 400;
    EXPECT_TRUE(near(trail().linePoints[1] - before, {0, 0, -push}, 1e-5f));
    EXPECT_TRUE(near(trail().linePoints[3], {0, 0, 0})) << "the newest feels no wash";
    EXPECT_FLOAT_EQ(a.kineticsPropwash_internal, 10);
}

} // namespace
} // namespace vyr::test
