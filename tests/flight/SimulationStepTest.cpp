// The aircraft's physics step: the start-up drop steps, the pause switches, placement, the crash
// monitor, the inertia redistribution and the gauges.
#include "SimTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace vyr {
namespace {

using ::testing::Test;

class SimulationStep : public test::FlightWorld {};

// The body has neither gravity nor drag, so its 20 m/s along z can change only through a force,
// and an unchanged velocity shows that nothing pushed. The start-up countdown begins at 100 and
// loses one per step, which makes step 101 the first with forces.
TEST_F(SimulationStep, TheFirstHundredStepsAreDropStepsWithoutForces) {
    GAircraft& a = makeAircraft(true);
    addChild("wing_surface_", {0, 0, 0}, {4, 0.1f, 1});
    // The wing has to exist before this call: the aircraft is built held back and gathers its
    // surfaces once it is awake.
    release();
    RigidBody& body = *aircraftObject->getComponent<RigidBody>();
    body.setVelocity({0, 0, 20});
    for (int i = 1; i <= 100; ++i) {
        steps(1);
        ASSERT_FALSE(a.simulationFirstFrames_complete) << "step " << i;
        // A drop step keeps the measured velocity at zero although the body really moves at 20
        // m/s, so no force that depends on speed can arise.
        ASSERT_EQ(a.rigidbodyVelocity, Vector3::zero()) << "step " << i;
        ASSERT_EQ(a.labeled_surfaces[0].lift, Vector3::zero()) << "step " << i;
        ASSERT_NEAR(body.velocity().z, 20, 1e-4f) << "step " << i;
        ASSERT_NEAR(body.velocity().y, 0, 1e-4f) << "step " << i;
    }
    steps(1);
    EXPECT_TRUE(a.simulationFirstFrames_complete);
    EXPECT_TRUE(a.simulationForcesActive);
    EXPECT_GT(a.labeled_surfaces[0].lift.y, 0);
    EXPECT_GT(body.velocity().y, 1e-3f); // the wing lifted the body in the 101st step
}

// The 101 steps get past the start-up drop steps, so forces are active beforehand and their loss
// can be put down to the crash.
TEST_F(SimulationStep, ACrashedHelicopterLosesItsSurfaceForces) {
    GAircraft& a = makeAircraft(true);
    a.crashType = TCrashType::helicopter;
    release();
    steps(101);
    EXPECT_TRUE(a.simulationForcesActive);
    a.isCrashed = true;
    steps(1);
    EXPECT_FALSE(a.simulationForcesActive);
    // The aircraft stays crashed here. The type is looked at again in the next step, so the forces
    // return without any reset.
    a.crashType = TCrashType::airplane;
    steps(1);
    EXPECT_TRUE(a.simulationForcesActive); // an airplane only loses its drives
}

TEST_F(SimulationStep, WithoutARigidBodyTheAircraftLogsAndStaysInert) {
    test::LogCapture captured;
    GAircraft& a = makeAircraft(false);
    release();
    steps(3);
    EXPECT_THAT(captured.lines(log::Level::Error),
                ::testing::ElementsAre("GAircraft needs to be attached to a RigidBody!"));
    EXPECT_EQ(a.simulationFirstFrames, 100);
    EXPECT_EQ(GAircraft::singleton, nullptr);
}

// makeAircraft points aircraftObject at the newest aircraft, so the second release wakes the
// second one while the reference to the first stays usable. The later start must not take over the
// slot.
TEST_F(SimulationStep, TheFirstAircraftToStartIsTheSingleton) {
    GAircraft& first = makeAircraft(true);
    release();
    makeAircraft(true);
    release();
    steps(1);
    EXPECT_EQ(GAircraft::singleton, &first);
}

TEST_F(SimulationStep, PhysicsPauseFreezesTheBodyAndSilencesTheNitro) {
    // Nothing in the test assigns nitroSound. The aircraft finds this source itself, so it has to
    // be in the world before the aircraft is released.
    GameObject& sound = world.createObject("sound_nitro");
    auto* nitro = sound.addComponent<AudioSource>();
    GAircraft& a = makeAircraft(true);
    release();
    steps(1);
    RigidBody& body = *aircraftObject->getComponent<RigidBody>();
    ASSERT_EQ(a.nitroSound.get(), nitro);
    a.kThrottle_ntr_multiplier = 1.5f;
    steps(1);
    EXPECT_FLOAT_EQ(nitro->volume, 0.5f);

    GAircraft::isPhysicsPaused = true;
    steps(1);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_TRUE(a.wasPaused);
    EXPECT_EQ(nitro->volume, 0);
    // Read after the first paused step, so the five steps that follow compare against a settled
    // value.
    const int countdown = a.simulationFirstFrames;
    steps(5);
    EXPECT_EQ(a.simulationFirstFrames, countdown); // the simulation does not run

    GAircraft::isPhysicsPaused = false;
    steps(1);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_FALSE(a.wasPaused);
    // The countdown drops by one in the very step that ends the pause: the body is freed and the
    // simulation resumes together, with no step lost in between.
    EXPECT_EQ(a.simulationFirstFrames, countdown - 1);
}

TEST_F(SimulationStep, SimulationPauseStopsTheStepButLeavesTheBodyDynamic) {
    GAircraft& a = makeAircraft(true);
    release();
    steps(1);
    GAircraft::isSimulationPaused = true;
    steps(3);
    EXPECT_FALSE(aircraftObject->getComponent<RigidBody>()->isKinematic);
    // One step ran before the pause and took the countdown from 100 to 99; the three paused steps
    // leave it there.
    EXPECT_EQ(a.simulationFirstFrames, 99);
    // No crash is measured while paused, nor right after.
    EXPECT_FLOAT_EQ(a.ignoreCrashUntil, world.time().realtimeSinceStartup());
}

// Fixed steps do not run at a time scale of zero, so a pause handled only in the physics step
// would leave the body dynamic here.
TEST_F(SimulationStep, TheFrameHookAloneFreezesTheBody) {
    makeAircraft(true);
    release();
    steps(1);
    GAircraft::isPhysicsPaused = true;
    world.time().setTimeScale(0); // no fixed steps: only the frame hook runs
    world.frame(0.02);
    EXPECT_TRUE(aircraftObject->getComponent<RigidBody>()->isKinematic);
}

struct PlaceCase {
    const char* name;
    std::function<bool(GAircraft&, Vector3, Vector3)> place;
    // The same form with a reference object for the position and angles.
    std::function<bool(GAircraft&, const GameObject&)> placeAtReference;
    float expectedSpeed;    // along the placed forward
    float expectedThrottle; // inputThrottle_internal after (it starts at 0.33)
};

const Vector3 spot{10, 50, -5};
const Vector3 eastward{0, 90, 0}; // forward becomes +x

const PlaceCase placeCases[] = {
    {.name = "the full form applies speed and throttle",
     .place = [](GAircraft& a, Vector3 p,
                 Vector3 e) { return a.placeAt(p, e, true, 40, true, 0.6f); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, true, 40, true, 0.6f); },
     .expectedSpeed = 40,
     .expectedThrottle = 0.6f},
    {.name = "speed without throttle",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, true, 25.0f); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, true, 25.0f); },
     .expectedSpeed = 25,
     .expectedThrottle = 0.33f},
    {.name = "speed with an applied throttle of zero",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, true, 25, true); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, true, 25, true); },
     .expectedSpeed = 25,
     .expectedThrottle = 0},
    {.name = "throttle with a speed of zero",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, true, true, 0.8f); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, true, true, 0.8f); },
     .expectedSpeed = 0,
     .expectedThrottle = 0.8f},
    {.name = "a short form crawl of 0.005 applies no speed",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, 0.005f, 0.5f); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, 0.005f, 0.5f); },
     .expectedSpeed = 7, // the body keeps what it had
     .expectedThrottle = 0.5f},
    {.name = "a short form speed of minus 50 flies backwards",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, -50.0f, 0.5f); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, -50.0f, 0.5f); },
     .expectedSpeed = -50,
     .expectedThrottle = 0.5f},
    {.name = "a short form throttle of 1.2 is not applied",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, 30.0f, 1.2f); },
     .placeAtReference = [](GAircraft& a,
                            const GameObject& r) { return a.placeAt(r, 30.0f, 1.2f); },
     .expectedSpeed = 30,
     .expectedThrottle = 0.33f},
    {.name = "the speed only form",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e, 12.0f); },
     .placeAtReference = [](GAircraft& a, const GameObject& r) { return a.placeAt(r, 12.0f); },
     .expectedSpeed = 12,
     .expectedThrottle = 0.33f},
    {.name = "the bare form only moves",
     .place = [](GAircraft& a, Vector3 p, Vector3 e) { return a.placeAt(p, e); },
     .placeAtReference = [](GAircraft& a, const GameObject& r) { return a.placeAt(r); },
     .expectedSpeed = 7,
     .expectedThrottle = 0.33f},
};

class Placement : public test::FlightWorld, public ::testing::WithParamInterface<PlaceCase> {
protected:
    // A flying aircraft at 7 m/s along +x with its throttle at 0.33, not in a drop step.
    GAircraft& flyingAircraft() {
        GAircraft& a = makeAircraft(true);
        release();
        steps(1);
        aircraftObject->getComponent<RigidBody>()->setVelocity({7, 0, 0});
        a.inputThrottle().internal = 0.33f;
        a.inputThrottle_internal2 = 0.33f;
        GAircraft::GAircraftDropPointVelocity = false;
        return a;
    }
    void expectPlaced(const GAircraft& a) const {
        const PlaceCase& c = GetParam();
        const RigidBody& body = *aircraftObject->getComponent<RigidBody>();
        EXPECT_TRUE(GAircraft::GAircraftDropPointVelocity);
        EXPECT_TRUE(test::near(aircraftObject->transform().position(), spot, 1e-4f));
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(body.velocity().z, 0, 1e-3f);
        EXPECT_FLOAT_EQ(a.inputThrottle().internal, c.expectedThrottle);
        EXPECT_FLOAT_EQ(a.inputThrottle_internal2, c.expectedThrottle);
    }
};

TEST_P(Placement, MovesTheAircraftAndSetsWhatItWasAskedFor) {
    GAircraft& a = flyingAircraft();
    EXPECT_TRUE(GetParam().place(a, spot, eastward));
    expectPlaced(a);
}

TEST_P(Placement, AtAReferenceObjectTakesItsPoseAndTheSameOptions) {
    GameObject& marker = world.createObject("Marker");
    marker.transform().setPosition(spot);
    marker.transform().setEulerAngles(eastward);
    GAircraft& a = flyingAircraft();
    EXPECT_TRUE(GetParam().placeAtReference(a, marker));
    expectPlaced(a);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the sentences are
// converted: "the bare form only moves" becomes the_bare_form_only_moves. Two sentences that
// convert to the same name would clash.
INSTANTIATE_TEST_SUITE_P(Overloads, Placement, ::testing::ValuesIn(placeCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(SimulationStep, PlacingAtAReferenceTakesItsPoseAndMakesADropStep) {
    GAircraft& a = makeAircraft(true);
    GameObject& marker = world.createObject("Marker");
    marker.transform().setPosition({3, 20, 100});
    marker.transform().setEulerAngles({0, 180, 0});
    release();
    // 120 steps use up the 100 start-up drop steps. Otherwise the zero velocity seen after the
    // placement could come from the start-up and prove nothing.
    steps(120);
    RigidBody& body = *aircraftObject->getComponent<RigidBody>();
    body.isKinematic = true;
    a.placeAt(marker, 15.0f);
    EXPECT_FALSE(body.isKinematic); // a speed frees a kinematic body
    EXPECT_TRUE(test::near(aircraftObject->transform().forward(), Vector3(0, 0, -1), 1e-4f));
    EXPECT_NEAR(body.velocity().z, -15, 1e-3f);
    steps(1);
    EXPECT_EQ(a.rigidbodyVelocity, Vector3::zero()); // the step after a placement is a drop step
    EXPECT_FALSE(GAircraft::GAircraftDropPointVelocity);
    // The drop step consumed the request, so this step measures the body again: the marker's half
    // turn makes forward −z, and 15 m/s reads as −15.
    steps(1);
    EXPECT_NEAR(a.rigidbodyVelocity.z, -15, 0.1f);
}

struct CrashCase {
    const char* name;
    TCrashType type;
    std::vector<float> changes; // velocity change of each step, m/s
    bool ownForces;             // the aircraft's own forces made the change
    bool crashed;
};

// Steps of 0.02 s: a hit begins with a step changing the velocity by more than 2 m/s (the
// impact acceleration of 100 m/s²) and lasts while the steps change it by more than 1 m/s (the
// end acceleration of 50 m/s²); losing more than 9.5 m/s in one hit is a crash.
const CrashCase crashCases[] = {
    {.name = "one violent step is a crash",
     .type = TCrashType::airplane,
     .changes = {60},
     .ownForces = false,
     .crashed = true},
    {.name = "a hit spread over a few steps adds up",
     .type = TCrashType::airplane,
     .changes = {4, 4, 4},
     .ownForces = false,
     .crashed = true},
    {.name = "a firm landing loses too little",
     .type = TCrashType::airplane,
     .changes = {3, 3, 1.5f, 0.5f},
     .ownForces = false,
     .crashed = false},
    {.name = "a stop the gear tails off softly still counts whole",
     .type = TCrashType::airplane,
     .changes = {6, 3, 1.6f, 1.1f},
     .ownForces = false,
     .crashed = true},
    {.name = "soft steps alone never begin a hit",
     .type = TCrashType::airplane,
     .changes = std::vector<float>(60, 1.5f),
     .ownForces = false,
     .crashed = false},
    {.name = "a calm step in between ends the hit",
     .type = TCrashType::airplane,
     .changes = {4, 4, 1, 4, 4},
     .ownForces = false,
     .crashed = false},
    {.name = "changes below the impact acceleration never add up",
     .type = TCrashType::airplane,
     .changes = std::vector<float>(60, 1.9f),
     .ownForces = false,
     .crashed = false},
    {.name = "what the aircraft's own forces did is no hit",
     .type = TCrashType::airplane,
     .changes = std::vector<float>(10, 60),
     .ownForces = true,
     .crashed = false},
    {.name = "crash type none measures nothing",
     .type = TCrashType::none,
     .changes = std::vector<float>(60, 60),
     .ownForces = false,
     .crashed = false},
};

class CrashMonitor : public test::FlightWorld, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashMonitor, DeclaresACrashWhenAHitTakesMuchSpeed) {
    const CrashCase& c = GetParam();
    GAircraft& a = makeAircraft(true);
    a.crashType = c.type;
    a.ignoreCrashUntil = -1;
    a.crashVelocityKnown = true;
    for (float change : c.changes) {
        a.rigidbodyVelocity_lastValue = a.rigidbodyVelocity;
        a.rigidbodyVelocity += Vector3{0, change, 0};
        a.crashExpectedVelocityChange = c.ownForces ? Vector3{0, change, 0} : Vector3::zero();
        a.checkBreakOnFixedUpdate();
    }
    EXPECT_EQ(a.isCrashed, c.crashed);
}

INSTANTIATE_TEST_SUITE_P(Sequences, CrashMonitor, ::testing::ValuesIn(crashCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(SimulationStep, CrashMonitorCountsSecondsAndClearsThemOnceCrashed) {
    GAircraft& a = makeAircraft(true);
    a.ignoreCrashUntil = -1;
    a.crashVelocityKnown = true;
    // Violent changes the aircraft made itself: counted, but no hit.
    a.crashExpectedVelocityChange = {0, 50, 0};
    a.rigidbodyVelocity = {0, 50, 0};
    a.checkBreakOnFixedUpdate();
    a.rigidbodyVelocity_lastValue = {0, 0, 0};
    a.rigidbodyVelocity = {0, 50, 0};
    a.checkBreakOnFixedUpdate();
    EXPECT_FLOAT_EQ(a.crashAcceleration2HoldTime_count, 0.04f);
    EXPECT_FLOAT_EQ(a.crashAcceleration1HoldTime_count, 0.04f);
    EXPECT_FALSE(a.isCrashed);
    a.isCrashed = true;
    a.checkBreakOnFixedUpdate();
    EXPECT_EQ(a.crashAcceleration1HoldTime_count, 0);
    EXPECT_EQ(a.crashAcceleration2HoldTime_count, 0);
}

TEST_F(SimulationStep, NoCrashIsMeasuredWithinASecondOfTheGuard) {
    GAircraft& a = makeAircraft(true);
    a.ignore_check_simulation_broken();
    a.crashVelocityKnown = true;
    EXPECT_FLOAT_EQ(a.ignoreCrashUntil, world.time().realtimeSinceStartup() + 1);
    for (int i = 0; i < 10; ++i) {
        a.rigidbodyVelocity_lastValue = {};
        a.rigidbodyVelocity = {0, 100, 0};
        a.checkBreakOnFixedUpdate();
    }
    EXPECT_FALSE(a.isCrashed);
    EXPECT_EQ(a.crashAcceleration2HoldTime_count, 0);
}

class Kinetics : public test::FlightWorld {
protected:
    // A body of 100 kg whose surfaces lie at the corners of a 4 x 2 x 6 m box (or flat in y).
    GAircraft& build(bool flat) {
        GAircraft& a = makeAircraft(true);
        const float y = flat ? 0.0f : 1.0f;
        // Two opposite corners are enough to span the box. The spans come from the positions
        // alone: the children are 1 m in size, yet the expected width is 4 m and not 5.
        addChild("a_surface_", {-2, -y, -3});
        addChild("b_surface_", {2, y, 3});
        release();
        // One step lets the aircraft start and record the body's own tensor, which the tests use
        // as their base.
        steps(1);
        return a;
    }
};

TEST_F(Kinetics, AFlatBodyKeepsAFiniteTensor) {
    GAircraft& a = build(true);
    EXPECT_NEAR(a.body_max_y - a.body_min_y, 0.0001f, 1e-6f);
    EXPECT_TRUE(test::near(a.kineticsInertiaTensor_tmp, a.kineticsInertiaTensor_original, 1e-3f));
    EXPECT_TRUE(std::isfinite(a.kineticsInertiaTensor_tmp.x));
}

// The tensor is written back to the body as the steps run, so several steps would show an error
// that builds up from one to the next.
TEST_F(Kinetics, WithTheDefaultsTheBodyKeepsItsOwnTensor) {
    GAircraft& a = build(false);
    const Vector3 own = a.kineticsInertiaTensor_original;
    steps(3);
    EXPECT_TRUE(test::near(aircraftObject->getComponent<RigidBody>()->inertiaTensor(), own, 1e-3f));
}

TEST_F(Kinetics, ScaleAndRedistributionShapeTheTensor) {
    GAircraft& a = build(false);
    const Vector3 own = a.kineticsInertiaTensor_original;
    a.kineticsInertiaTensorScale = {2, 1, 1};
    a.kineticsMassRedistribution = {2, 1, 1};
    a.ProcessKinetics();
    // dx = 4, dy = 2, dz = 6: x keeps its own spread, y and z take x's mass further out.
    EXPECT_NEAR(a.kineticsInertiaTensor_tmp.x, 2 * own.x, 1e-3f);
    // The redistribution of 2 stretches the x distance and therefore enters squared, as the factor
    // 4. That gives 100 / 52, about 1.92 times the own value for y, and 68 / 20 = 3.4 times for z.
    // The doubled x comes from the scale alone.
    EXPECT_NEAR(a.kineticsInertiaTensor_tmp.y, own.y * (4 * 16 + 36) / (16 + 36.0f), 1e-3f);
    EXPECT_NEAR(a.kineticsInertiaTensor_tmp.z, own.z * (4 * 16 + 4) / (16 + 4.0f), 1e-3f);
    EXPECT_TRUE(test::near(aircraftObject->getComponent<RigidBody>()->inertiaTensor(),
                           a.kineticsInertiaTensor_tmp, 1e-3f));
    EXPECT_EQ(a.kineticsInertiaTensor, a.kineticsInertiaTensor_tmp);
}

// A value written into the field replaces the body's own tensor as the starting point. The default
// scale and redistribution then leave it as it is.
TEST_F(Kinetics, ATensorSetFromOutsideIsTheBase) {
    GAircraft& a = build(false);
    a.kineticsInertiaTensor = {50, 60, 70};
    a.ProcessKinetics();
    EXPECT_TRUE(test::near(a.kineticsInertiaTensor_tmp, Vector3(50, 60, 70), 1e-3f));
    EXPECT_TRUE(test::near(a.kineticsInertiaTensor, Vector3(50, 60, 70), 1e-6f));
    EXPECT_NE(a.kineticsInertiaTensor_lastValue, a.kineticsInertiaTensor);
}

class Gauges : public test::FlightWorld {};

TEST_F(Gauges, AltimeterVarioAndHeadingFollowThePose) {
    GAircraft& a = makeAircraft(true);
    release();
    steps(1);
    a.height = 100;
    // The vario is the altitude change divided by the step time: the altitude is 100 + 12 = 112 m,
    // so (112 − 110) / 0.02 gives 100 m/s.
    a.gaugesVario_lastValue = 110;
    aircraftObject->transform().setPosition({0, 12, 0});
    aircraftObject->transform().setEulerAngles({0, 45, 0});
    a.ProcessGauges();
    EXPECT_FLOAT_EQ(a.gaugesAltimeter_output, 112);
    EXPECT_FLOAT_EQ(a.gaugesVario_output, 2 / 0.02f);
    EXPECT_FLOAT_EQ(a.gaugesVario_lastValue, 112);
    EXPECT_NEAR(a.gaugesHeading_output, 45, 1e-3f);
    // Pointing straight up, forward has no horizontal part to take a heading from, and the gauge
    // must settle on zero instead of an undefined angle.
    aircraftObject->transform().setEulerAngles({-90, 0, 0}); // straight up
    a.gaugesHeadingGenerate = true;
    a.ProcessGauges();
    EXPECT_NEAR(std::abs(a.gaugesHeading_output), 0, 1e-3f);
}

// The history moves on to 30 m while the output stays at 7. When the gauge is switched on again,
// its first rate then covers one step and not the whole time it was off.
TEST_F(Gauges, SwitchedOffGaugesHoldTheirValueButKeepTheirHistory) {
    GAircraft& a = makeAircraft(true);
    release();
    steps(1);
    a.gaugesVarioGenerate = false;
    a.gaugesVario_output = 7;
    aircraftObject->transform().setPosition({0, 30, 0});
    a.ProcessGauges();
    EXPECT_EQ(a.gaugesVario_output, 7);
    EXPECT_FLOAT_EQ(a.gaugesVario_lastValue, 30);
}

// The change is (3, 2, 0), and the aircraft is not rotated, so up reads 2 and right reads 3. The
// outputs are plain m/s per step, and the steady 10 m/s forward adds nothing.
TEST_F(Gauges, GsAreTheVelocityChangeOfTheStepAlongUpAndRight) {
    GAircraft& a = makeAircraft(true);
    release();
    steps(1);
    a.gaugesGs_lastValue = {0, 0, 10};
    a.rigidbodyVelocity = {3, 2, 10};
    a.ProcessGauges();
    EXPECT_FLOAT_EQ(a.gaugesGs_output, 2);
    EXPECT_FLOAT_EQ(a.gaugesHGs_output, 3);
    EXPECT_EQ(a.gaugesGs_lastValue, a.rigidbodyVelocity);
}

} // namespace
} // namespace vyr

namespace vyr {
namespace {

TEST(AircraftSingleton, IsClearedWhenItsWorldGoesAway) {
    test::resetAircraftSwitches();
    {
        World world;
        // Declared after the world it refers to, so it is destroyed first while that world still
        // exists.
        PhysicsWorld physics(world);
        GameObject& o = world.createObject("Aircraft");
        o.addComponent<RigidBody>();
        o.addComponent<GAircraft>()->globalDebugNodes = false;
        world.frame(0.02);
        ASSERT_NE(GAircraft::singleton, nullptr);
    }
    // A later aircraft logs its parts through the slot: it must not point at a dead one.
    EXPECT_EQ(GAircraft::singleton, nullptr);
}

} // namespace
} // namespace vyr
