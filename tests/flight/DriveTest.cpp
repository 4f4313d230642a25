#include "flight/AeroTestFixture.h"

#include "flight/AnyPivots.h"
#include "flight/GDrive.h"
#include "flight/HelicopterRotor.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vyr::test {
namespace {

constexpr float k0 = 10 * 1.196f * 0.5f; // kdrag at sea level

class DriveTest : public AeroTest {
protected:
    DriveTest() {
        aircraft.kdrag = k0;
        aircraft.airdensity = 1.196f;
    }
    // A helicopter rotor at full speed the moment its engine stops.
    LabeledSurfaceDriveDesc& failedRotor() {
        auto& d = addDrive({}, TDriveType::rotor_basic);
        d.powered = false;
        d.poweredFactor = 1;
        d.drive_rpm = d.theoreticalTargetRpms;
        return d;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            aircraft.ProcessDrives();
    }
    // Blade speed and force factor of a drive with the default blades at this rpm.
    static float bladeSpeed(float rpm) { return rpm * 0.5f * mathf::PI / 60; }
    static float bladeForceFactor() {
        return std::cos(1 * mathf::Deg2Rad) * (0.5f * 0.5f * 0.2f) * 0.9f * k0 * 3;
    }
};

struct SpeedCase {
    const char* name;
    TDriveType type = TDriveType::turbofan;
    float throttle = 1;
    float idle = 0;
    float nitro = 1; // the throttle's nitro multiplier
    float target;    // rpm the drive approaches
};

// The targets are 5000 rpm times a throttle term: 0.5 gives 2500, and an idle of 0.2 holds a
// closed throttle at 1000. The tail rotor leaves the throttle out and goes to the full 5000.
const SpeedCase speedCases[] = {
    {.name = "FullThrottleApproachesTheRatio", .target = 5000},
    {.name = "HalfThrottleApproachesHalf", .throttle = 0.5f, .target = 2500},
    {.name = "IdleIsTheFloorAtZeroThrottle", .throttle = 0, .idle = 0.2f, .target = 1000},
    // 1 + (1.5 − 1) × (1.4 − 1).
    {.name = "TheAfterburnerRangeRisesTowardsItsMaximum", .throttle = 1.5f, .target = 6000},
    {.name = "NitroMultipliesTheTarget", .nitro = 2, .target = 10000},
    {.name = "ABasicThrusterFollowsTheSameRule", .type = TDriveType::basic, .target = 5000},
    {.name = "APropellerFollowsTheSameRule", .type = TDriveType::propeller, .target = 5000},
    {.name = "AnAnimationDriverFollowsTheSameRule", .type = TDriveType::sin, .target = 5000},
    {.name = "ARotorSpinsAtItsMaximumWhateverTheThrottle",
     .type = TDriveType::tailrotor,
     .throttle = 0.2f,
     .target = 5000},
};

class DriveSpeed : public DriveTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(DriveSpeed, ClosesHalfAPercentOfTheGapEveryStep) {
    const SpeedCase& c = GetParam();
    auto& d = addDrive({}, c.type);
    d.throttleRpmConversionRatio = 5000;
    d.throttleIdle = c.idle;
    aircraft.inputThrottle().output = c.throttle;
    aircraft.kThrottle_ntr_multiplier = c.nitro;
    aircraft.simulationForcesActive = false;

    steps(1);
    EXPECT_NEAR(d.drive_rpm, 0.005f * c.target, 1e-2f);
    steps(199);
    EXPECT_NEAR(d.drive_rpm, c.target * (1 - std::pow(0.995f, 200.0f)), c.target * 1e-4f);
    if (c.type == TDriveType::turbofan || c.type == TDriveType::basic) {
        EXPECT_FLOAT_EQ(d.drive_output, d.drive_rpm); // the speed is the thrust
    }
}

// The case name becomes part of the test name, so names within a table must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drives, DriveSpeed, testing::ValuesIn(speedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveTest, AThrusterPushesAlongItsForwardAxisAtItsPosition) {
    auto& d = addDrive({2, 0, 0}, TDriveType::turbofan);
    d.throttleRpmConversionRatio = 300;
    d.throttleRpmConversionFilter = 1;
    aircraft.inputThrottle().output = 1;
    steps(1);
    EXPECT_FLOAT_EQ(aircraft.total_engine_force, 300);
    stepBody();
    EXPECT_TRUE(near(body.velocity(), {0, 0, 300 / mass * dt()}, 1e-4f));
    // Thrust off the centre line yaws the aircraft.
    EXPECT_NE(body.angularVelocity().y, 0);
}

struct SourceCase {
    const char* name;
    TDrivePowerControlBy source;
    const char* pivot = "";
    float rpm;
};

// The inputs and the named value all differ, so the resulting rpm tells which of them was read.
const SourceCase sourceCases[] = {
    {.name = "TheDefaultIsTheThrottle", .source = TDrivePowerControlBy::defaultvalue, .rpm = 0.1f},
    {.name = "Throttle", .source = TDrivePowerControlBy::throttle, .rpm = 0.1f},
    {.name = "Elevator", .source = TDrivePowerControlBy::elevator, .rpm = 0.2f},
    {.name = "Ailerons", .source = TDrivePowerControlBy::ailerons, .rpm = 0.3f},
    {.name = "Rudder", .source = TDrivePowerControlBy::rudder, .rpm = 0.4f},
    {.name = "ANamedValue", .source = TDrivePowerControlBy::pivot, .pivot = "knob", .rpm = 0.7f},
    {.name = "ANamedValueNobodySetIsZero",
     .source = TDrivePowerControlBy::pivot,
     .pivot = "nothing",
     .rpm = 0},
};

class DriveSource : public DriveTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(DriveSource, SetsThePowerFromItsChannel) {
    const SourceCase& c = GetParam();
    auto& d = addDrive({}, TDriveType::basic);
    d.throttleRpmConversionFilter = 1;
    d.powerControlBy = c.source;
    d.powerControlByPivot = c.pivot;
    aircraft.inputThrottle().output = 0.1f;
    aircraft.inputElevator().output = 0.2f;
    aircraft.inputAilerons().output = 0.3f;
    aircraft.inputRudder().output = 0.4f;
    setAnyPivot("knob", 0.7f);
    steps(1);
    EXPECT_FLOAT_EQ(d.drive_rpm, c.rpm);
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveSource, testing::ValuesIn(sourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PropellerCase {
    const char* name;
    float airspeed;  // m/s along the aircraft's forward axis
    float effective; // effective blade speed, m/s
    float wind = 0;  // m/s of wind along the forward axis
};

// 3000 rpm on 0.5 m blades at 20°: an axial blade speed of 78.54 × sin 20° = 26.86 m/s.
const float axial = 3000 * 0.5f * mathf::PI / 60 * std::sin(20 * mathf::Deg2Rad);

// The effective speed is 26.86 minus the inflow: 16.86 at 10 m/s, 0.86 at 26, and 11.86 with 5 m/s
// of wind added to 10. Once the inflow exceeds the blade speed, as at 30, the subtraction is
// dropped and the full 26.86 counts again.
const PropellerCase propellerCases[] = {
    {.name = "StandingStillPushesWithTheAxialBladeSpeed", .airspeed = 0, .effective = axial},
    {.name = "ForwardSpeedTakesOffTheInflow", .airspeed = 10, .effective = axial - 10},
    {.name = "JustBelowTheBladeSpeedLittleIsLeft", .airspeed = 26, .effective = axial - 26},
    {.name = "OutrunningTheBladesStillGivesFullThrust", .airspeed = 30, .effective = axial},
    {.name = "FlyingBackwardsAddsTheInflow", .airspeed = -10, .effective = axial + 10},
    // The inflow is the body's velocity plus the wind (not minus): a tail wind counts as speed.
    {.name = "TheWindAddsToTheInflow", .airspeed = 10, .effective = axial - 15, .wind = 5},
};

class PropellerThrust : public DriveTest, public testing::WithParamInterface<PropellerCase> {};

// The thrust grows with the square of the effective speed: 0.807 × 26.86² ≈ 582 standing still,
// but only 0.807 × 16.86² ≈ 230 at 10 m/s.
TEST_P(PropellerThrust, FollowsTheSquareOfTheEffectiveBladeSpeed) {
    const PropellerCase& c = GetParam();
    steadyWind({0, 0, c.wind});
    auto& d = addDrive({}, TDriveType::propeller);
    d.drive_rpm = 3000;
    // A filter of 0 keeps the rpm where the test put it, so the expected blade speed holds from
    // the first step.
    d.throttleRpmConversionFilter = 0;
    aircraft.rigidbodyVelocity = {0, 0, c.airspeed};
    steps(1);
    EXPECT_NEAR(aircraft.prop_vn, axial, 1e-3f);
    EXPECT_NEAR(d.bladeWashSpeed, c.effective, 1e-3f);
    EXPECT_NEAR(d.drive_output, bladeForceFactor() * c.effective * c.effective, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Drives, PropellerThrust, testing::ValuesIn(propellerCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TailCase {
    const char* name;
    float rudder;
    // For a tail rotor the default source is the rudder, whereas for a basic drive it is the
    // throttle.
    TDrivePowerControlBy source = TDrivePowerControlBy::defaultvalue;
    float bladeSine; // sine of the blade angle from neutral (cos of the blade angle)
};

// The blade angle goes from +10° at rudder 0 to −10° at rudder 1. At 3000 rpm full deflection
// gives 78.54 × sin 10° = 13.64 m/s and a force of about 150, to the right when positive.
const TailCase tailCases[] = {
    {.name = "NeutralRudderGivesNoForce", .rudder = 0.5f, .bladeSine = 0},
    {.name = "FullLeftRudderPushesRight", .rudder = 0, .bladeSine = std::sin(10 * mathf::Deg2Rad)},
    {.name = "FullRightRudderPushesLeft", .rudder = 1, .bladeSine = -std::sin(10 * mathf::Deg2Rad)},
    // Rudder neutral, throttle 1: a tail rotor on the throttle follows it instead.
    {.name = "ATailRotorOnTheThrottleFollowsIt",
     .rudder = 0.5f,
     .source = TDrivePowerControlBy::throttle,
     .bladeSine = -std::sin(10 * mathf::Deg2Rad)},
};

class TailRotor : public DriveTest, public testing::WithParamInterface<TailCase> {};

TEST_P(TailRotor, PushesSidewaysWithTheRudder) {
    const TailCase& c = GetParam();
    auto& d = addDrive({}, TDriveType::tailrotor);
    d.drive_rpm = 3000;
    d.throttleRpmConversionFilter = 0;
    d.powerControlBy = c.source;
    aircraft.inputThrottle().output = 1;
    aircraft.inputRudder().output = c.rudder;
    steps(1);
    const float v = bladeSpeed(3000) * c.bladeSine;
    const float force = bladeForceFactor() * v * std::fabs(v);
    EXPECT_NEAR(d.drive_output, force, 1e-2f);
    EXPECT_EQ(d.bladeWashSpeed, 0);
    stepBody();
    EXPECT_TRUE(near(body.velocity(), {force / mass * dt(), 0, 0}, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Drives, TailRotor, testing::ValuesIn(tailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveTest, ARotorAtNeutralCyclicLiftsStraightUpAndFeedsTheGroundEffect) {
    aircraftObject.transform().setPosition({0, 5, 0});
    auto& d = addDrive({}, TDriveType::rotor);
    d.drive_rpm = 3000;
    d.throttleRpmConversionFilter = 0;
    aircraft.inputThrottle().output = 1; // full collective: every blade at 20°
    steps(1);
    const float v = bladeSpeed(3000) * std::cos(70 * mathf::Deg2Rad);
    EXPECT_NEAR(d.drive_output, bladeForceFactor() * v * v, 1e-2f);
    EXPECT_NEAR(aircraft.kineticsGroundEffectForce, v / 5, 1e-4f);
    stepBody();
    EXPECT_TRUE(near(body.velocity(), {0, d.drive_output / mass * dt(), 0}, 1e-4f));
    EXPECT_TRUE(near(body.angularVelocity(), Vector3::zero(), 1e-4f));
}

// The drive remembers an earlier up axis and turns the aircraft back towards it by the blades'
// share of the total mass. With the old axis 10° off and a share of 3 / 103, one step turns it by
// 0.29°. The turn goes straight into the transform, so no stepBody() is needed.
TEST_F(DriveTest, ARotorsBladesHoldTheAircraftTowardsTheirPreviousPlane) {
    auto& d = addDrive({}, TDriveType::rotor);
    d.throttleRpmConversionFilter = 0;
    const Vector3 lastUp{std::sin(10 * mathf::Deg2Rad), std::cos(10 * mathf::Deg2Rad), 0};
    d.rotorGyroscopicLastUp = lastUp;
    steps(1);
    // Three 1 kg blades against 100 kg turn the aircraft 3/103 of the way to the old plane.
    const float share = 3.0f / 103;
    EXPECT_FLOAT_EQ(d.rotorGyroscopicCoefficient, share);
    const Vector3 up = aircraftObject.transform().up();
    EXPECT_NEAR(Vector3::angle(Vector3::up(), up), 10 * share, 0.01f);
    EXPECT_GT(up.x, 0);
    // The remembered axis must move on to the new one, or the next step would pull towards an
    // outdated plane.
    EXPECT_TRUE(near(d.rotorGyroscopicLastUp, up, 1e-5f));
}

struct TurnOnlyCase {
    const char* name;
    TDriveType type;
    // True puts a GDrive component in surfacedrives instead of calling addDrive(). The difference
    // matters for rotor_basic: made by addDrive(), it chases 700 rpm, as RotorSpool shows.
    bool component = false;
};

const TurnOnlyCase turnOnlyCases[] = {
    {.name = "ForwardRotor2", .type = TDriveType::forward_rotor2},
    {.name = "UpRotor2", .type = TDriveType::up_rotor2},
    {.name = "RightRotor2", .type = TDriveType::right_rotor2},
    {.name = "ARotorBasicComponent", .type = TDriveType::rotor_basic, .component = true},
};

class TurnOnlyDrive : public DriveTest, public testing::WithParamInterface<TurnOnlyCase> {};

TEST_P(TurnOnlyDrive, KeepsItsSpeedAndPushesNothing) {
    const TurnOnlyCase& c = GetParam();
    DriveParams* d = nullptr;
    if (c.component) {
        GameObject& child = world.createObject("Rotor");
        child.transform().setParent(&aircraftObject.transform(), false);
        auto* component = child.addComponent<GDrive>();
        component->type = c.type;
        aircraft.surfacedrives[0] = component;
        aircraft.surfacedrives_count = 1;
        d = component;
    } else {
        d = &addDrive({}, c.type);
    }
    d->drive_rpm = 120;
    d->drive_output = 7;
    d->poweredFactor = 1;
    aircraft.inputThrottle().output = 1;
    steps(50);
    EXPECT_EQ(d->drive_rpm, 120);
    EXPECT_NEAR(d->drive_shaft, 2, 1e-4f); // two turns a second for one second
    EXPECT_EQ(d->drive_output, 7);
    EXPECT_EQ(d->poweredFactor, 1);
    stepBody();
    EXPECT_EQ(body.velocity(), Vector3::zero());
    EXPECT_EQ(body.angularVelocity(), Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(Drives, TurnOnlyDrive, testing::ValuesIn(turnOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShaftCase {
    const char* name;
    TDriveType type;
    float seconds;
    float published; // under the shaft name
    float rpmValue;  // under the shaft name + ".rpm" (−1: not published)
};

// The sine and cosine take the count of turns itself as radians, so one full turn publishes sin 1
// = 0.841 and not 0.
const ShaftCase shaftCases[] = {
    // 60 rpm is one turn per second.
    {.name = "SinPublishesTheSineOfTheShaft",
     .type = TDriveType::sin,
     .seconds = 1,
     .published = std::sin(1.0f),
     .rpmValue = -1},
    {.name = "SinAfterHalfASecond",
     .type = TDriveType::sin,
     .seconds = 0.5f,
     .published = std::sin(0.5f),
     .rpmValue = -1},
    {.name = "CosPublishesTheCosine",
     .type = TDriveType::cos,
     .seconds = 1,
     .published = std::cos(1.0f),
     .rpmValue = -1},
    {.name = "OtherDrivesPublishTheShaftAndTheirSpeed",
     .type = TDriveType::basic,
     .seconds = 2,
     .published = 2,
     .rpmValue = 60},
};

class ShaftOutput : public DriveTest, public testing::WithParamInterface<ShaftCase> {};

TEST_P(ShaftOutput, PublishesUnderTheDrivesName) {
    const ShaftCase& c = GetParam();
    auto& d = addDrive({}, c.type);
    d.drive_rpm = 60;
    d.throttleRpmConversionFilter = 0;
    d.shaftOutputPivotId = "flap";
    // Rounding matters because the float quotient can fall just below a whole number: 0.5 / 0.02
    // must give 25 steps, not 24.
    steps(int(std::lround(c.seconds / dt())));
    EXPECT_NEAR(d.drive_shaft, c.seconds, 1e-4f);
    EXPECT_NEAR(getAnyPivot("flap"), c.published, 1e-4f);
    // getAnyPivot() returns 0 for a missing name too, so a failed removal is what shows that
    // nothing was published.
    if (c.rpmValue < 0)
        EXPECT_FALSE(delAnyPivot("flap.rpm"));
    else
        EXPECT_FLOAT_EQ(getAnyPivot("flap.rpm"), c.rpmValue);
    if (c.type != TDriveType::basic) {
        EXPECT_EQ(d.drive_output, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, ShaftOutput, testing::ValuesIn(shaftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shaft count wraps at 3600000: 3599999 plus 2 turns leaves 1. Floats of this size are a
// quarter turn apart, hence the wide tolerance.
TEST_F(DriveTest, TheShaftWrapsAndAnEmptyNamePublishesNothing) {
    auto& d = addDrive({}, TDriveType::basic);
    d.drive_rpm = 6000; // 2 turns per step
    d.throttleRpmConversionFilter = 0;
    d.drive_shaft = 3599999;
    d.shaftOutputPivotId.clear();
    steps(1);
    EXPECT_NEAR(d.drive_shaft, 1, 0.5f);
    // This needs a table that is empty when the test starts, since names left by an earlier test
    // would count too.
    EXPECT_TRUE(anyPivots().empty());
}

TEST_F(DriveTest, ACrashStopsTheDrivesAfterTheirLastPush) {
    auto& d = addDrive({}, TDriveType::turbofan);
    d.throttleRpmConversionRatio = 200;
    d.throttleRpmConversionFilter = 1;
    aircraft.inputThrottle().output = 1;
    aircraft.isCrashed = true;
    steps(1);
    EXPECT_EQ(d.drive_rpm, 0);
    EXPECT_EQ(d.drive_shaft, 0);
    EXPECT_EQ(aircraft.total_engine_force, 0);
    EXPECT_FLOAT_EQ(getAnyPivot("engine"), 0);
    stepBody();
    EXPECT_NEAR(body.velocity().z, 200 / mass * dt(), 1e-4f);
}

// SetDrives() jumps straight to ratio × throttle without the filter: 1000 × 0.5 = 500 for the
// component and 300 × 0.5 = 150 for the record. Old shaft turns and a running nitro boost must not
// carry over.
TEST_F(DriveTest, PlacingResetsShaftsSpeedsAndNitro) {
    GameObject& child = world.createObject("Engine");
    child.transform().setParent(&aircraftObject.transform(), false);
    auto* component = child.addComponent<GDrive>();
    component->throttleRpmConversionRatio = 1000;
    component->drive_shaft = 12;
    aircraft.surfacedrives[0] = component;
    aircraft.surfacedrives_count = 1;
    auto& record = addDrive({}, TDriveType::propeller);
    record.throttleRpmConversionRatio = 300;
    record.drive_shaft = 5;
    aircraft.kThrottle_ntr_multiplier = 1.8f;
    aircraft.kThrottle_ntr_time = 2;

    aircraft.SetDrives(0.5f);
    EXPECT_EQ(component->drive_rpm, 500);
    EXPECT_EQ(component->drive_shaft, 0);
    EXPECT_EQ(record.drive_rpm, 150);
    EXPECT_EQ(record.drive_shaft, 0);
    EXPECT_EQ(aircraft.kThrottle_ntr_multiplier, 1);
    EXPECT_EQ(aircraft.kThrottle_ntr_time, 0);
}

TEST_F(DriveTest, EngineSoundMarkersSwitchAtTheirRpmThreshold) {
    auto& d = addDrive({}, TDriveType::basic);
    d.throttleRpmConversionFilter = 0;
    // Fills the next free slot and raises the count in the same expression. The returned renderer
    // is what the drive step switches on and off.
    const auto marker = [&](bool high) -> Renderer& {
        GameObject& o = world.createObject(high ? "High" : "Low");
        auto& m = aircraft.labeled_surfacemisc[size_t(aircraft.labeled_surfacemisc_count++)];
        m.gameObject = &o;
        m.lospeed = !high;
        m.hispeed = high;
        m.pivotId = "engine";
        return *o.addComponent<LineRenderer>();
    };
    Renderer& low = marker(false);
    Renderer& high = marker(true);

    d.drive_rpm = 100;
    steps(1);
    EXPECT_TRUE(low.enabled());
    EXPECT_FALSE(high.enabled());
    d.drive_rpm = 360;
    steps(1);
    EXPECT_FALSE(low.enabled());
    EXPECT_TRUE(high.enabled());
}

struct SpoolCase {
    const char* name;
    bool powered;
    bool countdownComplete;
    float start;
    int steps;
    float expected;
};

// 0.995^200 ≈ 0.367, so 200 steps climb from 0 to 0.633 or fall from 1 to 0.367. At 700 rpm for a
// full factor that means about 443 and 257 rpm.
const SpoolCase spoolCases[] = {
    {.name = "PoweredSpoolsUp",
     .powered = true,
     .countdownComplete = true,
     .start = 0,
     .steps = 200,
     .expected = 1 - std::pow(0.995f, 200.0f)},
    {.name = "NotDuringTheStartUpCountdown",
     .powered = true,
     .countdownComplete = false,
     .start = 0,
     .steps = 200,
     .expected = 0},
    {.name = "UnpoweredSpoolsDown",
     .powered = false,
     .countdownComplete = true,
     .start = 1,
     .steps = 200,
     .expected = std::pow(0.995f, 200.0f)},
};

class RotorSpool : public DriveTest, public testing::WithParamInterface<SpoolCase> {};

TEST_P(RotorSpool, FollowsThePowerWithItsFilter) {
    const SpoolCase& c = GetParam();
    auto& d = addDrive({}, TDriveType::rotor_basic);
    d.powered = c.powered;
    d.poweredFactor = c.start;
    d.drive_rpm = c.start * 700; // turning as fast as its spool-up lets it
    aircraft.simulationFirstFrames_complete = c.countdownComplete;
    aircraft.simulationForcesActive = false;
    steps(c.steps);
    EXPECT_NEAR(d.poweredFactor, c.expected, 1e-4f);
    // At rest the rotor turns at its target speed times the spool-up.
    EXPECT_NEAR(d.drive_rpm, c.expected * 700, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Drives, RotorSpool, testing::ValuesIn(spoolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveTest, AnUnpoweredHelicopterRotorPushesItsTailOnlyWhileItTurns) {
    auto& d = failedRotor();
    // Heavy blades: their spin pays for the whole push of one step.
    d.bladeMass = 100;
    d.bladeLength = 5;
    d.bladeNumber = 4;
    aircraft.inputThrottle().output = 0.5f;
    aircraft.inputRudder().output = 0.6f;
    aircraft.engine_force_yaw_filtered = 50000 * 0.1f; // the rudder's force, settled
    const float density = std::pow(1.196f / 1.201194f, 3.3f);
    // The tail pushes along −right with the rudder term times the density factor.
    steps(1);
    stepBody();
    EXPECT_NEAR(body.velocity().x, -5000 * density / mass * dt(), 1e-3f);

    aircraft.simulationForcesActive = false;
    steps(3000);
    EXPECT_LT(d.poweredFactor, 1e-6f);
    EXPECT_LT(d.drive_rpm, 1e-3f);
    EXPECT_NEAR(aircraft.engine_force_yaw_filtered, 50000 * 0.1f, 1e-2f);

    // Spun down, it has nothing left to push with: neither the four blades, faded with the
    // spool-up, nor the tail.
    const Vector3 before = body.velocity();
    aircraft.simulationForcesActive = true;
    steps(1);
    stepBody();
    EXPECT_TRUE(near(body.velocity(), before, 1e-4f));
}

struct CoastCase {
    const char* name;
    Vector3 velocity = Vector3::zero();        // m/s of the airframe when the engine stops
    Vector3 angularVelocity = Vector3::zero(); // rad/s
    float throttle = 0.5f, elevator = 0.5f, ailerons = 0.5f, rudder = 0.5f;
};

// The tail pushes along −right at full right rudder (+x is right).
const CoastCase coastCases[] = {
    {.name = "FullRudderFromRest", .rudder = 1},
    {.name = "FullRudderWithTheSlide", .velocity = {-5, 0, 0}, .rudder = 1},
    {.name = "FullRudderAgainstTheSlide", .velocity = {5, 0, 0}, .rudder = 1},
    {.name = "FullRudderWithTheTurn", .angularVelocity = {0, -1, 0}, .rudder = 1},
    {.name = "CollectiveAndCyclicsAtTheirStops", .throttle = 1, .elevator = 1, .ailerons = 0},
    {.name = "ClimbingOnFullCollective", .velocity = {0, 10, 0}, .throttle = 1},
    {.name = "DivingThroughTheDisc", .velocity = {0, -10, 8}, .throttle = 0, .rudder = 0},
};

class RotorCoast : public DriveTest, public testing::WithParamInterface<CoastCase> {
protected:
    double airframeEnergy() const {
        const Vector3 v = body.velocity();
        const Vector3 w = Quaternion::inverse(body.rotation()) * body.angularVelocity();
        const Vector3 i = body.inertiaTensor();
        return 0.5 *
               (mass * v.sqrMagnitude() + i.x * w.x * w.x + i.y * w.y * w.y + i.z * w.z * w.z);
    }
};

// Over no second does the unpowered rotor give the airframe more than its blades' spin lost,
// however its pushes meet the airframe's motion; the default blades hold less than the rudder's
// tail force asks for within a few steps.
TEST_P(RotorCoast, GivesTheAirframeNoMoreThanItsSpinLost) {
    const CoastCase& c = GetParam();
    body.setInertiaTensor({300, 400, 200});
    body.setVelocity(c.velocity);
    body.setAngularVelocity(c.angularVelocity);
    physics.syncTransforms();
    auto& d = failedRotor();
    aircraft.inputThrottle().output = c.throttle;
    aircraft.inputElevator().output = c.elevator;
    aircraft.inputAilerons().output = c.ailerons;
    aircraft.inputRudder().output = c.rudder;
    struct Sample {
        double airframe, spin;
    };
    std::vector<Sample> samples{{airframeEnergy(), rotorSpinEnergy(d)}};
    const int second = int(std::lround(1 / dt()));
    double worst = -1e9, moved = 0;
    for (int i = 0; i < 3 * second; ++i) {
        steps(1);
        stepBody();
        const Sample now{airframeEnergy(), rotorSpinEnergy(d)};
        for (size_t back = 1; back <= std::min(samples.size(), size_t(second)); ++back) {
            const Sample& then = samples[samples.size() - back];
            worst = std::max(worst, (now.airframe - then.airframe) - (then.spin - now.spin));
        }
        moved = std::max(moved, std::fabs(now.airframe - samples.front().airframe));
        samples.push_back(now);
    }
    const double spinAtStart = samples.front().spin; // 672 J
    EXPECT_LT(worst, 1e-3 * spinAtStart) << "joules the airframe gained beyond the spin's loss";
    EXPECT_GT(moved, 1) << "joules: the rotor was meant to push the airframe";
}

INSTANTIATE_TEST_SUITE_P(Drives, RotorCoast, testing::ValuesIn(coastCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveTest, APoweredHelicopterRotorLiftsWithTheCollective) {
    auto& d = addDrive({}, TDriveType::rotor_basic);
    d.poweredFactor = 1;
    aircraft.inputThrottle().output = 0.5f;
    steps(1);
    stepBody();
    // Hovering at rest: common = 1.1 × M × g × (0.05 + 0.5) × 0.005 (× the common filter 0.9),
    // on four blade points with their offsets; the rear one takes (1 + 1.1) of it.
    const float g = 9.81f;
    const float common = 0.9f * 1.1f * mass * g * 0.55f * 0.005f;
    const float sum = (205.5f + 205.5f * 2.1f + 290 + 290) * common;
    const float density = std::pow(1.196f / 1.201194f, 3.3f);
    EXPECT_NEAR(body.velocity().y, sum * density / mass * dt(), 1e-3f);
    EXPECT_NEAR(d.drive_rpm, 700, 1e-2f);
}

} // namespace
} // namespace vyr::test
