#include "flight/MotionTestSupport.h"
#include "flight/accessories/GLandingGear.h"
#include "flight/accessories/GSWheelAux.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "support/Near.h"

#include <array>
#include <cmath>

namespace vyr::test {
namespace {

// A 1000 kg body on a nose wheel and two main wheels, each with its landing gear.
struct TestPlane {
    GAircraft* aircraft = nullptr; // null for a body without an aircraft
    RigidBody* body = nullptr;
    // Gears and wheels share their index, and each pair sits on one object: 0 is the nose wheel, 1
    // the main wheel at negative x and 2 the one at positive x.
    std::array<GLandingGear*, 3> gears{};
    std::array<WheelCollider*, 3> wheels{};

    // Feeds the gear the body's speed, as the aircraft's gauges would.
    void trackSpeed() const {
        // The aircraft is disabled and does not update its own speed, so a test with a moving body
        // has to call this before each frame or the gear works with an old value.
        if (aircraft)
            aircraft->speed = body->velocity().magnitude();
    }
};

class LandingGearTest : public MotionTest {
protected:
    // The physics member is initialised before this body runs, so it is already attached to the
    // world when the ground's collider is added.
    LandingGearTest() {
        GameObject& g = world.createObject("Ground");
        auto* box = g.addComponent<BoxCollider>();
        box->size = {400, 2, 400};
        // The slab is 2 m thick and centred 1 m down, which puts its top at y = 0. Heights in the
        // tests are therefore heights above the ground.
        box->center = {0, -1, 0};
    }

    TestPlane plane(Vector3 position, bool withAircraft = true) {
        GameObject& o = world.createObject("Plane", nullptr, false);
        o.transform().setPosition(position);
        TestPlane p;
        p.body = o.addComponent<RigidBody>();
        p.body->mass = 1000;
        o.addComponent<BoxCollider>()->size = {2, 1, 4};
        if (withAircraft) {
            p.aircraft = o.addComponent<GAircraft>();
            // Keeps the aircraft from running its own input and gauges, which would overwrite the
            // values that the tests put in.
            p.aircraft->setEnabled(false);
        }
        // The body box is 1 m high, so -0.5 places the wheels at its underside.
        const Vector3 mounts[3] = {{0, -0.5f, 1.5f}, {-1, -0.5f, -0.5f}, {1, -0.5f, -0.5f}};
        for (size_t i = 0; i < 3; ++i) {
            GameObject& w = world.createObject("Wheel" + std::to_string(i), &o.transform());
            w.transform().setLocalPosition(mounts[i]);
            p.wheels[i] = w.addComponent<WheelCollider>();
            p.wheels[i]->radius = 0.3f;
            // The nose wheel gets the auxiliary type and is used through its base pointer, so the
            // tests that loop over all gears hold it to the same rules as the main wheels.
            p.gears[i] = i == 0 ? w.addComponent<GSWheelAux>() : w.addComponent<GLandingGear>();
        }
        // Comes last, when the body, the aircraft and all wheels are in place. Parts added to the
        // plane here belong above this line.
        world.release(o);
        return p;
    }

    PhysicsWorld physics{world};
};

// The defaults describe an aircraft standing still with its park brake on and the high-speed law
// out of reach, so each case names only what it changes.
struct BrakeCase {
    const char* name;
    float speed = 0;
    float brakes = 0;
    bool crashed = false;
    bool parkOverrides = true;
    bool parkEnabled = true;
    float highSpeedThreshold = 999;
    float expected; // N·m requested
};

// Below the park speed the brake holds with 25, and with the override on it wins even over full
// input. Otherwise input brakes with 1000 per unit, so 0.5 gives 500, but 0.05 counts as none and
// leaves the residual 1 instead of 50. Above the threshold the torque grows with speed: 10 * 60 *
// 0.5 = 300. A crash outranks all of this.
const BrakeCase brakeCases[] = {
    {.name = "StandingStillTheParkBrakeHolds", .expected = 25},
    {.name = "StandingStillTheParkBrakeOverridesTheBrakeInput", .brakes = 1, .expected = 25},
    {.name = "StandingStillWithoutTheOverrideTheInputBrakes",
     .brakes = 1,
     .parkOverrides = false,
     .expected = 1000},
    {.name = "StandingStillWithoutTheOverrideNoInputStillParks",
     .parkOverrides = false,
     .expected = 25},
    {.name = "RollingTheInputBrakesPerUnit", .speed = 2, .brakes = 0.5f, .expected = 500},
    {.name = "ATwentiethOfInputCountsAsNone", .speed = 5, .brakes = 0.05f, .expected = 1},
    {.name = "WithoutTheParkBrakeStandingStillOnlyTheResidualHolds",
     .parkEnabled = false,
     .expected = 1},
    {.name = "AboveTheHighSpeedThresholdTheHighSpeedLawBrakes",
     .speed = 60,
     .brakes = 0.5f,
     .highSpeedThreshold = 50,
     .expected = 10 * 60 * 0.5f},
    {.name = "ACrashedAircraftLocksItsWheels", .speed = 40, .crashed = true, .expected = 100000},
};

class BrakeLaw : public LandingGearTest, public testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeLaw, RequestsItsTorqueAndAppliesItThroughTheFilter) {
    const BrakeCase& c = GetParam();
    TestPlane p = plane({0, 3, 0});
    p.aircraft->speed = c.speed;
    p.aircraft->inputBrakes().output = c.brakes;
    p.aircraft->isCrashed = c.crashed;
    for (GLandingGear* g : p.gears) {
        g->parkAutoBrakeSpeedThresholdForce = c.parkOverrides;
        g->enabledParkAutoBrake = c.parkEnabled;
        g->brakeForceHighSpeedThreshold = c.highSpeedThreshold;
        g->brakeForceHighSpeed = 10;
        g->brakeForceHighSpeedExponent = 1;
    }
    frames(1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(p.gears[i]->brakeForce_unfiltered, c.expected);
        EXPECT_FLOAT_EQ(p.wheels[i]->brakeTorque, 0.25f * c.expected) << "a quarter per step";
    }
    frames(1);
    EXPECT_FLOAT_EQ(p.wheels[0]->brakeTorque, (0.25f + 0.75f * 0.25f) * c.expected);
}

INSTANTIATE_TEST_SUITE_P(Laws, BrakeLaw, testing::ValuesIn(brakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GripCase {
    const char* name;
    float speed;
    bool crashed;
    float grip; // share of the reference grip
};

// The grip halves for every 30 m/s: 1 at rest, 0.5 at 30 and 0.25 at 60. After a crash the speed
// no longer counts, so the share at 60 is about 0.79 instead of 0.25.
const GripCase gripCases[] = {
    {.name = "AtRestTheFullGrip", .speed = 0, .crashed = false, .grip = 1},
    {.name = "At30HalfTheGrip", .speed = 30, .crashed = false, .grip = 0.5f},
    {.name = "At60AQuarterOfTheGrip", .speed = 60, .crashed = false, .grip = 0.25f},
    {.name = "CrashedTheGripIsFixedWhateverTheSpeed",
     .speed = 60,
     .crashed = true,
     .grip = 0.7937005f},
};

class GripBySpeed : public LandingGearTest, public testing::WithParamInterface<GripCase> {};

TEST_P(GripBySpeed, ScalesTheCollidersOwnCurves) {
    const GripCase& c = GetParam();
    TestPlane p = plane({0, 3, 0});
    p.aircraft->speed = c.speed;
    p.aircraft->isCrashed = c.crashed;
    frames(1);
    const GLandingGear& g = *p.gears[1];
    // The reference must stay unscaled. If the gear scaled the collider's current curve instead,
    // the grip would shrink again with every frame.
    EXPECT_FLOAT_EQ(g.forwardFrictionExtremumValue, defaultForwardFriction.extremumValue)
        << "the reference came from the collider";
    const WheelCollider& w = *p.wheels[1];
    EXPECT_NEAR(w.forwardFriction.extremumValue, defaultForwardFriction.extremumValue * c.grip,
                1e-5f);
    EXPECT_NEAR(w.forwardFriction.asymptoteValue, defaultForwardFriction.asymptoteValue * c.grip,
                1e-5f);
    EXPECT_NEAR(w.sidewaysFriction.extremumValue, defaultSidewaysFriction.extremumValue * c.grip,
                1e-5f);
    EXPECT_NEAR(w.sidewaysFriction.asymptoteValue, defaultSidewaysFriction.asymptoteValue * c.grip,
                1e-5f);
    EXPECT_EQ(w.forwardFriction.extremumSlip, defaultForwardFriction.extremumSlip)
        << "only the values scale";
}

INSTANTIATE_TEST_SUITE_P(Speeds, GripBySpeed, testing::ValuesIn(gripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Full brakes bring a rolling aircraft down to the park-brake speed quickly; below it the weak
// park brake takes over from the input.
TEST_F(LandingGearTest, FullBrakesSlowARollingAircraftThatWouldRollOnWithout) {
    TestPlane braked = plane({-10, 0.9f, 0});
    TestPlane free = plane({10, 0.9f, 0});
    frames(50); // settle on the springs
    braked.aircraft->inputBrakes().output = 1;
    for (const TestPlane* p : {&braked, &free})
        p->body->setVelocity({0, 0, 10});
    for (int i = 0; i < 100; ++i) {
        braked.trackSpeed();
        free.trackSpeed();
        frames(1);
    }
    EXPECT_LT(braked.body->velocity().magnitude(), 2.5f) << "locked wheels sliding for 2 s";
    EXPECT_GT(free.body->velocity().z, 9);
}

// The grip reaches the tyres: with the grip of 60 m/s a sideways slide runs on much further than
// with the grip at rest.
TEST_F(LandingGearTest, TheLostGripOfHighSpeedLetsASidewaysSlideRunOn) {
    TestPlane gripping = plane({-20, 0.9f, 0});
    TestPlane slipping = plane({20, 0.9f, 0});
    frames(50);
    // Only the figure the gear reads is raised; both bodies get the same sideways 4 m/s below. The
    // difference between them therefore comes from the grip alone, and trackSpeed is not called
    // because it would overwrite the 60.
    slipping.aircraft->speed = 60;
    for (const TestPlane* p : {&gripping, &slipping})
        p->body->setVelocity({4, 0, 0});
    frames(25);
    EXPECT_LT(gripping.body->velocity().x, 0.8f) << "stopped by the full grip";
    EXPECT_GT(slipping.body->velocity().x, 2.5f) << "a quarter of the grip";
}

struct DriveCase {
    const char* name;
    bool enableTorque;
    const char* source;
    float expected; // N·m
};

// The source's value is multiplied by 10 and is not limited to 1: the throttle of 0.5 gives 5 and
// the named value of 3 gives 30.
const DriveCase driveCases[] = {
    {.name = "TheThrottleDrivesTheWheel",
     .enableTorque = true,
     .source = "throttle",
     .expected = 0.5f * 10},
    {.name = "ANamedValueDrivesTheWheel",
     .enableTorque = true,
     .source = "taxi",
     .expected = 3 * 10},
    {.name = "WithoutTorqueTheWheelIsNotDriven",
     .enableTorque = false,
     .source = "throttle",
     .expected = 0},
};

class WheelDrive : public LandingGearTest, public testing::WithParamInterface<DriveCase> {};

TEST_P(WheelDrive, SetsTheMotorTorqueFromItsSource) {
    const DriveCase& c = GetParam();
    TestPlane p = plane({0, 3, 0});
    p.aircraft->inputThrottle().output = 0.5f;
    setAnyPivot("taxi", 3);
    p.gears[0]->enableTorque = c.enableTorque;
    p.gears[0]->torqueUsePivot = c.source;
    frames(1);
    EXPECT_FLOAT_EQ(p.wheels[0]->motorTorque, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, WheelDrive, testing::ValuesIn(driveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingGearTest, AWheelWithoutAnAircraftMovesItsStrutButNeverBrakesOrDrives) {
    TestPlane p = plane({0, 0.9f, 0}, false);
    GLandingGear& g = *p.gears[1];
    GameObject& strut = world.createObject("Strut", &g.transform());
    strut.transform().setLocalPosition({0.1f, -0.2f, 0.05f});
    g.visibleWheelSuspension = &strut;
    // Torque is switched on so that the zero motor torque below can only be due to the missing
    // aircraft. Even the residual brake torque of 1 is not applied without one.
    g.enableTorque = true;
    frames(60);
    EXPECT_FALSE(g.gAircraft);
    EXPECT_EQ(p.wheels[1]->brakeTorque, 0);
    EXPECT_EQ(p.wheels[1]->motorTorque, 0);
    // A wheel in the air would hang its strut at full travel, so the height check below means
    // something only once the wheel stands on the ground.
    ASSERT_TRUE(p.wheels[1]->isGrounded());
    EXPECT_NEAR(strut.transform().position().y, 0, 0.02f) << "at the ground contact";
    // The gear moves the strut only along its height; the sideways and lengthwise offsets set
    // above have to survive.
    EXPECT_NEAR(strut.transform().localPosition().x, 0.1f, 1e-4f);
    EXPECT_NEAR(strut.transform().localPosition().z, 0.05f, 1e-4f);
}

TEST_F(LandingGearTest, InTheAirTheStrutHangsAtFullTravel) {
    TestPlane p = plane({0, 20, 0}, false);
    GLandingGear& g = *p.gears[1];
    GameObject& strut = world.createObject("Strut", &g.transform());
    g.visibleWheelSuspension = &strut;
    frames(2);
    const WheelCollider& w = *p.wheels[1];
    EXPECT_FALSE(w.isGrounded());
    // With no contact the strut goes to the lowest point the tyre can reach, the full suspension
    // travel plus the wheel's radius below the mount.
    EXPECT_NEAR(strut.transform().localPosition().y, -(w.suspensionDistance + w.radius), 1e-3f);
}

TEST_F(LandingGearTest, TheVisibleWheelSpinsWithTheColliderAboutItsAxis) {
    TestPlane p = plane({0, 0.9f, 0});
    GLandingGear& g = *p.gears[2];
    GameObject& tyre = world.createObject("Tyre", &g.transform());
    g.visibleWheelRotating = &tyre;
    g.visibleWheelRotatingAxis = GLandingGearRotatingAxis::right;
    frames(50);
    // The gear brakes by the aircraft's speed and not by the body's, so both are set; otherwise it
    // would treat the rolling plane as standing still.
    p.aircraft->speed = 5;
    p.body->setVelocity({0, 0, 5});
    frames(10);
    const float rpm = p.wheels[2]->rpm();
    // Rolling freely at 5 m/s on a radius of 0.3 m is about 159 rpm. The check makes sure that the
    // wheel really turns, since a still tyre would pass the comparison below.
    ASSERT_GT(rpm, 50);
    const Quaternion before = tyre.transform().localRotation();
    frames(1);
    // The turn the gear gives the tyre in one frame: at 60 rpm it is 0.25 / pi, about 0.08 radians
    // or 4.6 degrees.
    const float degrees = rpm / 60 / mathf::PI * 0.25f * mathf::Rad2Deg;
    EXPECT_TRUE(sameRotation(tyre.transform().localRotation(),
                             before * Quaternion::angleAxis(degrees, Vector3::right()), 0.05f));
}

struct FindCase {
    const char* name;
    int levelsBelow; // of the wheel under the aircraft
    int maxdeep;
    bool found;
};

// maxdeep counts the parents that may be climbed, so 0 searches the object itself. An aircraft two
// levels up is found with 2 and missed with 1.
const FindCase findCases[] = {
    {.name = "OnTheSameObject", .levelsBelow = 0, .maxdeep = 0, .found = true},
    {.name = "TwoLevelsUpWithinReach", .levelsBelow = 2, .maxdeep = 2, .found = true},
    {.name = "TwoLevelsUpOutOfReach", .levelsBelow = 2, .maxdeep = 1, .found = false},
};

class FindAircraft : public MotionTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindAircraft, ClimbsAtMostMaxdeepParents) {
    const FindCase& c = GetParam();
    GAircraft& a = aircraft();
    // Each new object becomes the child of the one before, so t ends at the deepest level. With no
    // levels it stays on the aircraft's own object.
    Transform* t = &a.transform();
    for (int i = 0; i < c.levelsBelow; ++i)
        t = &world.createObject("Level" + std::to_string(i), t).transform();
    auto* g = t->gameObject().addComponent<GLandingGear>();
    EXPECT_EQ(g->FindGAircraft(t->gameObject(), c.maxdeep), c.found);
    // The return value and the stored link have to agree: a failed search leaves the link null.
    EXPECT_EQ(g->gAircraft.get(), c.found ? &a : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depths, FindAircraft, testing::ValuesIn(findCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
