#include "flight/AeroTestFixture.h"

#include "flight/GSurface.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "support/LogCapture.h"

#include <cmath>

namespace vyr::test {
namespace {

using namespace surface_faces;

// This comes to 5.98, with 1.196 as the air density at altitude zero. The forces below are speed
// squared × area × coefficient × this factor.
constexpr float k0 = 10 * 1.196f * 0.5f; // kdrag and klift at sea level

// A flat board thin in Y: 2 m span (X), 0.1 m thick, 1 m chord (Z). Its Y faces are 2 m², the
// face across the flow 0.2 m².
constexpr Vector3 board{2, 0.1f, 1};

// Expected forces leave out the common factor, so a drag of 8 stands for 8 × 5.98 = 47.84 N. A row
// without a setup keeps the surface's default settings.
struct BoardCase {
    const char* name;
    Vector3 velocity;
    void (*setup)(SurfaceParams&) = nullptr;
    Vector3 drag = {}; // in units of kdrag
    Vector3 lift = {}; // in units of klift
};

const BoardCase boardCases[] = {
    // 10² × 0.2 m² × 0.1, and no drag without vertical motion.
    {.name = "ForwardFlightLiftsWithTheBuiltInCoefficient",
     .velocity = {0, 0, 10},
     .lift = {0, 2, 0}},
    // Sinking at 2 m/s the lower face meets the air: 2² × 2 m².
    {.name = "SinkingAddsDragFromTheLowerFaceOnly",
     .velocity = {0, -2, 10},
     .drag = {0, 8, 0},
     .lift = {0, 2, 0}},
    {.name = "ClimbingPushesTheUpperFaceDown",
     .velocity = {0, 2, 10},
     .drag = {0, -8, 0},
     .lift = {0, 2, 0}},
    {.name = "FlyingBackwardsGivesNoLift", .velocity = {0, 0, -10}},
    {.name = "SlidingSidewaysGivesNoLift", .velocity = {10, 0, 0}},
    {.name = "AStoredDragCoefficientIsIgnoredOnADefaultFace",
     .velocity = {0, -2, 10},
     .setup = [](SurfaceParams& s) { s.faces[index(Y, 1)].dragCoefficient = 0.5f; },
     .drag = {0, 8, 0},
     .lift = {0, 2, 0}},
    {.name = "ACustomFaceUsesItsStoredDragCoefficient",
     .velocity = {0, -2, 10},
     .setup =
         [](SurfaceParams& s) {
             s.faces[index(Y, 1)].shape = TSurfaceShapeType::custom_shape;
             s.faces[index(Y, 1)].dragCoefficient = 0.5f;
         },
     .drag = {0, 4, 0},
     .lift = {0, 2, 0}},
    {.name = "APlaneShapedLowerFaceDragsWithItsTableValue",
     .velocity = {0, -2, 10},
     .setup = [](SurfaceParams& s) { s.faces[index(Y, 1)].shape = TSurfaceShapeType::plane; },
     .drag = {0, 8 * 1.15f, 0},
     .lift = {0, 2, 0}},
    // The built-in lift belongs to the Z− shape: a plane there gives none.
    {.name = "AShapedRearFaceTakesAwayTheBuiltInLift",
     .velocity = {0, 0, 10},
     .setup = [](SurfaceParams& s) { s.faces[index(Z, 1)].shape = TSurfaceShapeType::plane; }},
    {.name = "ACustomRearFaceLiftsWithItsStoredCoefficient",
     .velocity = {0, 0, 10},
     .setup =
         [](SurfaceParams& s) {
             s.faces[index(Z, 1)].shape = TSurfaceShapeType::custom_shape;
             s.faces[index(Z, 1)].liftCoefficient[liftSlot(Z, Y)] = 0.3f;
         },
     .lift = {0, 6, 0}},
    {.name = "ExponentOneMakesTheForcesLinear",
     .velocity = {0, -2, 10},
     .setup = [](SurfaceParams& s) { s.coefficientExponent = 1; },
     .drag = {0, 4, 0},
     .lift = {0, 0.2f, 0}},
    {.name = "OnlyTheUpperFaceSwitchedOnIgnoresSinking",
     .velocity = {0, -2, 10},
     .setup = [](SurfaceParams& s) { s.surfaceEnableNegative = false; },
     .lift = {0, 2, 0}},
};

class ThinBoard : public AeroTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(ThinBoard, DragAndLiftFollowTheFaceFormulas) {
    const BoardCase& c = GetParam();
    auto& s = addSurface({}, board);
    // The setup runs before the surface is moved and the pass is made, so the pass already sees
    // the changed shapes and coefficients.
    if (c.setup)
        c.setup(s);
    moveSurface(s, c.velocity);
    aircraft.ProcessLiftnDrag();
    EXPECT_FLOAT_EQ(aircraft.kdrag, k0);
    EXPECT_FLOAT_EQ(aircraft.klift, k0);
    EXPECT_TRUE(near(s.drag, c.drag * k0, 1e-3f));
    EXPECT_TRUE(near(s.lift, c.lift * k0, 1e-3f));
    // The pass must leave the current position behind as the last one; otherwise the next pass
    // would measure this step's movement a second time.
    EXPECT_EQ(s.lastPosition, s.gameObject->transform().position());
}

// The row names serve directly as test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Surfaces, ThinBoard, testing::ValuesIn(boardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AeroTest, TheLastFaceTheFlowHitsDecidesACubesDrag) {
    auto& plain = addSurface({-3, 0, 0}, {1, 1, 1});
    auto& cube = addSurface({3, 0, 0}, {1, 1, 1});
    for (auto* s : {&plain, &cube})
        s->surfaceEnableThin = false;
    for (SurfaceFace& f : cube.faces)
        f.shape = TSurfaceShapeType::cube;
    moveSurface(plain, {3, 0, 4});
    moveSurface(cube, {3, 0, 4});
    aircraft.ProcessLiftnDrag();

    // The X face (3² = 9) is replaced by the Z face (4² = 16).
    EXPECT_TRUE(near(plain.drag, Vector3{0, 0, -16} * k0, 1e-3f));
    EXPECT_TRUE(near(cube.drag, Vector3{0, 0, -16 * 1.05f} * k0, 1e-3f));
    // Default faces keep the built-in lift of the upper face in forward flow; cube faces lift
    // not at all.
    EXPECT_TRUE(near(plain.lift, Vector3{0, 16 * 0.1f, 0} * k0, 1e-3f));
    EXPECT_TRUE(near(cube.lift, Vector3::zero(), 1e-4f));
    // Both drag faces and the four lift terms the flow meets count as area, per cube.
    EXPECT_FLOAT_EQ(aircraft.total_surfaces, 12);
}

// The last two fields have no default, so a row has to state both the factor and the stall it
// expects.
struct LaminarCase {
    const char* name;
    float degreesOffAxis; // flow angle from the Z axis, in the X-Z plane
    float speed = 20;     // m/s
    bool laminarFace = true;
    bool analysisEnabled = true;
    float k;     // laminar factor of the Z axis
    float stall; // stalled share of the analysed area
};

// The factors fit a band from 15° to 35°: 25° lies halfway, and 34° is at (34 − 15) / 20 = 0.95.
// The factor is 1 minus that share to the power 1.65, about 0.68 at 25° and 0.08 at 34°. Stall is
// judged separately, by angle and by speed along the axis: 20 m/s at 40° leaves 15.3 m/s and
// stalls, while 5 m/s leaves 3.8 m/s and does not.
const LaminarCase laminarCases[] = {
    {.name = "FlowAlongTheAxisIsLaminar", .degreesOffAxis = 0, .k = 1, .stall = 0},
    {.name = "InsideTheLaminarLimitNothingWeakens", .degreesOffAxis = 10, .k = 1, .stall = 0},
    {.name = "HalfwayThroughTheBandFollowsTheExponent",
     .degreesOffAxis = 25,
     .k = 1 - std::pow(0.5f, 1.65f),
     .stall = 0},
    {.name = "PastTheStallLimitTheFaceStalls",
     .degreesOffAxis = 34,
     .k = 1 - std::pow(0.95f, 1.65f),
     .stall = 1},
    {.name = "PastTheTurbulentLimitTheFaceGivesNothing", .degreesOffAxis = 40, .k = 0, .stall = 1},
    // 20 m/s at 89° is 0.35 m/s along the axis: below the speed a face stalls at.
    {.name = "AlmostAcrossTheAxisIsTurbulentButTooSlowToStall",
     .degreesOffAxis = 89,
     .k = 0,
     .stall = 0},
    {.name = "ASlowFlowDoesNotStall", .degreesOffAxis = 40, .speed = 5, .k = 0, .stall = 0},
    {.name = "WithoutALaminarFaceNothingIsAnalysed",
     .degreesOffAxis = 40,
     .laminarFace = false,
     .k = 1,
     .stall = 0},
    {.name = "SwitchedOffAnalysisLeavesEveryFactorAtOne",
     .degreesOffAxis = 40,
     .analysisEnabled = false,
     .k = 1,
     .stall = 0},
};

class LaminarAnalysis : public AeroTest, public testing::WithParamInterface<LaminarCase> {};

TEST_P(LaminarAnalysis, WeakensTheFaceAsTheFlowTurnsAway) {
    const LaminarCase& c = GetParam();
    auto& s = addSurface({}, {1, 1, 1});
    s.surfaceEnableThin = false;
    if (c.laminarFace)
        s.faces[index(Z, 0)].behaviour = TSurfaceBehaviourType::laminar_analysis;
    aircraft.globalAnalysisLaminarEnabled = c.analysisEnabled;
    const float a = c.degreesOffAxis * mathf::Deg2Rad;
    const float vz = c.speed * std::cos(a);
    moveSurface(s, {c.speed * std::sin(a), 0, vz});
    aircraft.ProcessLiftnDrag();

    // The Z face decides the drag: vz² × 1 m² × kdrag × k.
    EXPECT_NEAR(s.drag.z, -vz * vz * k0 * c.k, 1e-3f);
    EXPECT_FLOAT_EQ(aircraft.stall, c.stall);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LaminarAnalysis, testing::ValuesIn(laminarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The expectations separate the two ways the ground acts: some types turn the flow and so create
// drag on the lower face, others multiply the lift and leave the flow alone.
struct GroundCase {
    const char* name;
    TGroundEffectType type;
    float height;          // metres of the aircraft (and surface) above the ground
    float liftFactor;      // on the board's lift
    float verticalFlow;    // m/s added to the flow's vertical component
    float groundForce = 0; // the rotors' ground effect of the step
    float surfaceDrop = 0; // metres the surface hangs below the aircraft
};

// The soft factor never falls below one: at 5 m the quotient is 10 × 0.01 / 5 = 0.02, so the lift
// stays as it was. In the row with the hanging surface the aircraft is at 1 m but the surface at
// 0.005 m, so the surface's own height decides. The airplanesoft2 row gives 10 × 0.501, about five
// times the lift. At 30 m the distance is still measured, but the effect is off.
const GroundCase groundCases[] = {
    {.name = "NoneChangesNothing",
     .type = TGroundEffectType::none,
     .height = 1,
     .liftFactor = 1,
     .verticalFlow = 0},
    // 10 m/s × 10 / 100^(10 / 10).
    {.name = "AirplaneTurnsTheFlowDownNearTheGround",
     .type = TGroundEffectType::airplane,
     .height = 10,
     .liftFactor = 1,
     .verticalFlow = -1},
    {.name = "HelicopterTurnsTheFlowDownWithTheRotorForce",
     .type = TGroundEffectType::helicopter,
     .height = 10,
     .liftFactor = 1,
     .verticalFlow = -0.05f,
     .groundForce = 0.5f},
    // max(10 × 0.01 / 0.05, 1).
    {.name = "AirplanesoftDoublesTheLiftVeryLow",
     .type = TGroundEffectType::airplanesoft,
     .height = 0.05f,
     .liftFactor = 2,
     .verticalFlow = 0},
    // A surface at or below the probe's nearest height (0.01 m) is held there, not divided by
    // nothing: max(10 × 0.01 / 0.01, 1).
    {.name = "AirplanesoftIsHeldAtTheProbesNearestHeight",
     .type = TGroundEffectType::airplanesoft,
     .height = 1,
     .liftFactor = 10,
     .verticalFlow = 0,
     .surfaceDrop = 0.995f},
    {.name = "AirplanesoftFadesToNothingHigher",
     .type = TGroundEffectType::airplanesoft,
     .height = 5,
     .liftFactor = 1,
     .verticalFlow = 0},
    // 10 × 1000^(−1 / 10).
    {.name = "Airplanesoft2FallsOffWithHeight",
     .type = TGroundEffectType::airplanesoft2,
     .height = 1,
     .liftFactor = 10 * std::pow(1000.0f, -0.1f),
     .verticalFlow = 0},
    {.name = "HelicoptersoftIsCappedAtTheMaximum",
     .type = TGroundEffectType::helicoptersoft,
     .height = 0.5f,
     .liftFactor = 10 * std::pow(1000.0f, -0.05f),
     .verticalFlow = 0},
    {.name = "HovercraftChangesNothing",
     .type = TGroundEffectType::hovercraft,
     .height = 1,
     .liftFactor = 1,
     .verticalFlow = 0},
    {.name = "NothingAboveTheProbesReach",
     .type = TGroundEffectType::airplane,
     .height = 30,
     .liftFactor = 1,
     .verticalFlow = 0},
};

class GroundEffect : public AeroTest, public testing::WithParamInterface<GroundCase> {};

TEST_P(GroundEffect, ChangesTheFlowOrTheLiftNearTheGround) {
    const GroundCase& c = GetParam();
    addGround();
    // The aircraft is placed before its surface is moved. The surface hangs on it, so a later
    // placement would show up as extra flow.
    aircraftObject.transform().setPosition({0, c.height, 0});
    aircraft.kineticsGroundEffect = c.type;
    aircraft.kineticsGroundEffectForce = c.groundForce;
    auto& s = addSurface({0, -c.surfaceDrop, 0}, board);
    moveSurface(s, {0, 0, 10});
    aircraft.ProcessLiftnDrag();

    // The distance is measured from 0.01 m below the aircraft's origin and does not depend on how
    // far the surface hangs down.
    EXPECT_NEAR(aircraft.distanceToGround, c.height - 0.01f, 1e-3f);
    EXPECT_NEAR(aircraft.yPositionOfGround, 0, 1e-4f);
    // The factors are taken at the aircraft's height, because the air thins with altitude and the
    // sea level value would be slightly too large.
    const float kdrag = kdragAt(c.height), klift = kliftAt(c.height);
    // Flow turned down meets the lower face: vy² × 2 m² × kdrag upwards.
    EXPECT_NEAR(s.drag.y, c.verticalFlow * c.verticalFlow * 2 * kdrag, 1e-3f);
    // The lift comes from the forward 10 m/s alone, so types that turn the flow leave it at 2 ×
    // klift.
    EXPECT_NEAR(s.lift.y, 2 * klift * c.liftFactor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GroundEffect, testing::ValuesIn(groundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The box reaches 1 m below the aircraft's origin, so a probe that took it for the ground would
// report a far shorter distance than the expected 4.99 m.
TEST_F(AeroTest, TheGroundProbeLooksPastTheAircraftsOwnColliders) {
    addGround();
    aircraftObject.setLayer(8);
    aircraftObject.addComponent<BoxCollider>()->size = {2, 2, 6};
    aircraftObject.transform().setPosition({0, 5, 0});
    // No physics step runs between moving the aircraft and probing, so the colliders are brought
    // to their new place by hand.
    physics.syncTransforms();
    aircraft.ProcessLiftnDrag();
    EXPECT_NEAR(aircraft.distanceToGround, 5 - 0.01f, 1e-3f);
    EXPECT_NEAR(aircraft.yPositionOfGround, 0, 1e-4f);
}

// A distance of 1e9 stands for no ground. The ground height has no such marker, so the old 7
// remains and must be read together with the distance.
TEST_F(AeroTest, WithoutGroundTheProbeReportsNoneAndKeepsTheLastGroundHeight) {
    aircraft.yPositionOfGround = 7;
    aircraft.ProcessLiftnDrag();
    EXPECT_EQ(aircraft.distanceToGround, 1e9f);
    EXPECT_EQ(aircraft.yPositionOfGround, 7);
}

// Wash and flow are kept apart because the first is what the drive blows at that place, while the
// second is what remains after the surface's wash factor and the chosen method.
struct WashCase {
    const char* name;
    Vector3 surfaceAt; // relative to a drive at the origin facing forward
    bool washEnabled = true;
    float propWashFactor = 1;
    TSurfaceMethod method = TSurfaceMethod::deltaFilteredWithPropwash;
    float wash; // m/s of wash at the surface
    float flow; // m/s of forward flow the surface feels
};

// Wash speed 20 m/s: the weight 1 / (y² + x⁴ + z⁶ ahead or 0.1·z² behind), capped at 0.25, times
// 1.05 / 0.25 × 20 × 0.18.
constexpr float washGain = 1.05f / 0.25f * 20 * 0.18f;

// The gain is 4.2 × 3.6 = 15.12. At 2 m behind, the weight would be 1 / (0.1 × 4) = 2.5 and is
// capped at 0.25, giving 3.78 m/s. At 20 m behind it is 1 / 40 = 0.025, giving 0.378 m/s. At 2 m
// ahead, 2⁶ = 64 leaves 0.236 m/s, and at 3 m to the side, 3⁴ = 81 leaves 0.187 m/s.
const WashCase washCases[] = {
    {.name = "CloseBehindADriveTheWeightIsCapped",
     .surfaceAt = {0, 0, -2},
     .wash = 0.25f * washGain,
     .flow = 0.25f * washGain},
    {.name = "FarBehindItFallsWithTheSquareOfTheDistance",
     .surfaceAt = {0, 0, -20},
     .wash = 0.025f * washGain,
     .flow = 0.025f * washGain},
    {.name = "InFrontItFallsWithTheSixthPower",
     .surfaceAt = {0, 0, 2},
     .wash = washGain / 64,
     .flow = washGain / 64},
    {.name = "BesideItFallsWithTheFourthPower",
     .surfaceAt = {3, 0, 0},
     .wash = washGain / 81,
     .flow = washGain / 81},
    {.name = "ADriveWithoutWashBlowsNothing",
     .surfaceAt = {0, 0, -2},
     .washEnabled = false,
     .wash = 0,
     .flow = 0},
    {.name = "TheSurfacesWashFactorScalesWhatItFeels",
     .surfaceAt = {0, 0, -2},
     .propWashFactor = 0.5f,
     .wash = 0.25f * washGain,
     .flow = 0.125f * washGain},
    {.name = "AMethodWithoutWashIgnoresIt",
     .surfaceAt = {0, 0, -2},
     .method = TSurfaceMethod::deltaFiltered,
     .wash = 0.25f * washGain,
     .flow = 0},
    {.name = "ThePointVelocityMethodAddsItToo",
     .surfaceAt = {0, 0, -2},
     .method = TSurfaceMethod::rigidbodyGetPointVelocityWithPropwash,
     .wash = 0.25f * washGain,
     .flow = 0.25f * washGain},
};

class PropellerWash : public AeroTest, public testing::WithParamInterface<WashCase> {};

TEST_P(PropellerWash, BlowsOverTheSurfacesAroundADrive) {
    const WashCase& c = GetParam();
    auto& drive = addDrive({}, TDriveType::propeller);
    drive.bladeWashEnabled = c.washEnabled;
    drive.bladeWashSpeed = 20;
    // The surface is never moved, so the flow it feels, and with it the lift, can come from the
    // wash alone. At 3.78 m/s the lift is 14.29 × 0.02 × 5.98, about 1.71 N.
    auto& s = addSurface(c.surfaceAt, board);
    s.propWashFactor = c.propWashFactor;
    aircraft.kineticsSurfaceMethod = c.method;
    aircraft.ProcessLiftnDrag();

    // The wash is recorded before the surface's factor and method are taken into account, so it is
    // the same even where the surface ignores it.
    EXPECT_NEAR(aircraft.kineticsPropwash_internal, c.wash, 1e-4f);
    EXPECT_FLOAT_EQ(aircraft.tmp_propWashFactor, c.propWashFactor);
    // The wash is forward flow: the board lifts with it.
    EXPECT_NEAR(s.lift.y, c.flow * c.flow * 0.2f * 0.1f * k0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PropellerWash, testing::ValuesIn(washCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AirCase {
    const char* name;
    Vector3 wind = {};
    Vector3 vibration = {}; // a directed vibration of this vector, just set
    float flow;             // m/s of forward flow a standing board feels
};

// A wind vector says where the air moves to, so −z blows against the board's front. Wind and
// vibration are added before squaring: 11² = 121 counts, not 8² + 3² = 73.
const AirCase airCases[] = {
    {.name = "AHeadWindIsForwardFlow", .wind = {0, 0, -8}, .flow = 8},
    {.name = "ATailWindGivesNoLift", .wind = {0, 0, 8}, .flow = 0},
    {.name = "VibrationMovesTheAirLikeWind", .vibration = {0, 0, -3}, .flow = 3},
    {.name = "WindAndVibrationAddUp", .wind = {0, 0, -8}, .vibration = {0, 0, -3}, .flow = 11},
};

class MovingAir : public AeroTest, public testing::WithParamInterface<AirCase> {};

TEST_P(MovingAir, FlowsPastAStandingSurface) {
    const AirCase& c = GetParam();
    steadyWind(c.wind);
    // A zero vector has no direction to normalise, so rows without vibration skip the call.
    if (c.vibration != Vector3::zero())
        aircraft.vibrationSet(c.vibration.normalized(), c.vibration.magnitude(), 1, 0);
    auto& s = addSurface({}, board);
    aircraft.ProcessLiftnDrag();
    // The moving air is stored reversed: air going towards −z acts on a standing surface like its
    // own motion towards +z.
    EXPECT_TRUE(near(aircraft.neg_windspeed, -(c.wind + c.vibration), 1e-4f));
    EXPECT_NEAR(s.lift.y, c.flow * c.flow * 0.2f * 0.1f * k0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, MovingAir, testing::ValuesIn(airCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The three switches default to on, so a row turns off a single one and shows that this alone is
// enough to lift the limits.
struct LimitCase {
    const char* name;
    bool forcesActive = true;
    bool applyForceVectors = true;
    bool filtersEnabled = true;
    bool limited;
};

const LimitCase limitCases[] = {
    {.name = "CapForcesPerKilogramOfAircraft", .limited = true},
    {.name = "AreOffWithTheFilters", .filtersEnabled = false, .limited = false},
    {.name = "AreOffWhileForcesAreInactive", .forcesActive = false, .limited = false},
    {.name = "AreOffWhenForcesAreNotApplied", .applyForceVectors = false, .limited = false},
};

class ForceLimits : public AeroTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(ForceLimits, ScaleDragAndLiftDownToTheirMagnitudeLimits) {
    const LimitCase& c = GetParam();
    aircraft.simulationForcesActive = c.forcesActive;
    aircraft.globalApplyForceVectors = c.applyForceVectors;
    aircraft.kineticsFiltersEnabled = c.filtersEnabled;
    aircraft.kineticsDragForceByMassUnitLimit = 0.5f; // 50 N for 100 kg
    aircraft.kineticsLiftForceByMassUnitLimit = 1;    // 100 N
    auto& s = addSurface({}, board);
    // Drag is 10² × 2 m² and lift 100² × 0.2 m² × 0.1, both 200. Multiplied by 5.98 this is 1196
    // N, far above both limits, so a limit that is in force is certain to show.
    moveSurface(s, {0, -10, 100}); // drag 200 × kdrag, lift 200 × klift
    aircraft.ProcessLiftnDrag();
    EXPECT_NEAR(s.drag.magnitude(), c.limited ? 50 : 200 * k0, 1e-2f);
    EXPECT_NEAR(s.lift.magnitude(), c.limited ? 100 : 200 * k0, 1e-2f);
    // Limiting shortens the vectors and must not turn them round; a magnitude alone would not
    // reveal a flipped sign.
    EXPECT_GT(s.drag.y, 0);
    EXPECT_GT(s.lift.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ForceLimits, testing::ValuesIn(limitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the drop step this movement would give clear drag and lift. Taking over the current
// positions matters as much as the zero forces: otherwise the jump of a placement would be read as
// speed in the next step.
TEST_F(AeroTest, ADropStepSeesNoFlowAndForgetsThePreviousPosition) {
    auto& s = addSurface({}, board);
    moveSurface(s, {0, -5, 50});
    GAircraft::GAircraftDropPointVelocity = true;
    aircraft.ProcessLiftnDrag();
    EXPECT_EQ(s.drag, Vector3::zero());
    EXPECT_EQ(s.lift, Vector3::zero());
    EXPECT_EQ(s.lastPosition, s.gameObject->transform().position());
    EXPECT_EQ(aircraft.speed_lastPosition, aircraftObject.transform().position());
}

// The filter is the share of the new force mixed into the stored one, which starts at zero. With
// 0.25 the first pass gives 0.25 × 11.96 = 2.99 N and the second 0.4375 × 11.96, about 5.23 N.
TEST_F(AeroTest, StoredForcesFollowTheirFilters) {
    aircraft.kineticsLiftFilter = 0.25f;
    auto& s = addSurface({}, board);
    moveSurface(s, {0, 0, 10});
    aircraft.ProcessLiftnDrag();
    EXPECT_NEAR(s.lift.y, 0.25f * 2 * k0, 1e-4f);
    // The first pass took over the position, so without another move the second pass would see a
    // standing surface and the force would decay.
    moveSurface(s, {0, 0, 10});
    aircraft.ProcessLiftnDrag();
    EXPECT_NEAR(s.lift.y, (0.25f + 0.75f * 0.25f) * 2 * k0, 1e-4f);
}

TEST_F(AeroTest, AScaledModelFeelsItsScaledSpeedAndKeepsASteadyForce) {
    // A half-size model: world units are half metres, so 20 units/s is 10 m/s, and the board of
    // 4 × 0.2 × 2 units is the usual 2 × 0.1 × 1 m board.
    aircraft.globalSimulationScale = 2;
    auto& s = addSurface({}, board * 2);
    // The cached sizes are set to the real metres by hand, because the object itself is twice as
    // large in world units.
    s.cachedXScale = board.x;
    s.cachedYScale = board.y;
    s.cachedZScale = board.z;
    s.cachedXSurface = board.y * board.z;
    s.cachedYSurface = board.x * board.z;
    s.cachedZSurface = board.x * board.y;
    // Several rounds are needed because a force that alternates between two values can look right
    // in a single pass.
    for (int step = 0; step < 3; ++step) {
        moveSurface(s, {0, 0, 20});
        const float before = body.velocity().y;
        aircraft.ProcessLiftnDrag();
        stepBody();
        // The stored force follows the new one instead of flipping between double and nothing,
        // and pushes with the scale.
        EXPECT_NEAR(s.lift.y, 2 * k0, 1e-3f) << "step " << step;
        // The stored lift is the real 2 × k0, while the push on the body carries the scale as a
        // second factor of 2. The difference to the velocity before the pass is used because the
        // body keeps what it gained in earlier rounds.
        EXPECT_NEAR(body.velocity().y - before, 2 * 2 * k0 / mass * dt(), 1e-4f) << "step " << step;
    }
}

struct AltitudeCase {
    const char* name;
    float y;
    float offset; // the aircraft's altitude offset setting
};

// The second and third rows both come to 6000 m, one through position and one through the setting,
// and must give the same density: 1.196 × 0.00055^0.1, about 0.565.
const AltitudeCase altitudeCases[] = {
    {.name = "AtSeaLevel", .y = 0, .offset = 0},
    {.name = "HighUp", .y = 6000, .offset = 0},
    {.name = "WithTheAltitudeOffsetAdded", .y = 1000, .offset = 5000},
};

class AirDensity : public AeroTest, public testing::WithParamInterface<AltitudeCase> {};

TEST_P(AirDensity, ThinsWithAltitude) {
    const AltitudeCase& c = GetParam();
    aircraftObject.transform().setPosition({0, c.y, 0});
    aircraft.height = c.offset;
    // No surface is added: density and both force factors are worked out even when there is
    // nothing for them to act on.
    aircraft.ProcessLiftnDrag();
    const float density = 1.196f * std::pow(0.00055f, (c.y + c.offset) / 60000);
    EXPECT_NEAR(aircraft.airdensity, density, 1e-5f);
    EXPECT_NEAR(aircraft.kdrag, 10 * density * 0.5f, 1e-4f);
    EXPECT_NEAR(aircraft.klift, 10 * density * 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, AirDensity, testing::ValuesIn(altitudeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This separates applying forces from computing them: the stored lift is expected in each row, and
// only the effect on the body differs.
struct ApplyCase {
    const char* name;
    bool forcesActive = true;
    bool applyForceVectors = true;
    bool holdZ = false;
    bool pushed;
};

const ApplyCase applyCases[] = {
    {.name = "PushesTheBodyAtTheSurface", .pushed = true},
    {.name = "HoldingZSuspendsTheForces", .holdZ = true, .pushed = false},
    {.name = "InactiveForcesPushNothing", .forcesActive = false, .pushed = false},
    {.name = "ForcesNotAppliedPushNothing", .applyForceVectors = false, .pushed = false},
};

class ForceApplication : public AeroTest, public testing::WithParamInterface<ApplyCase> {};

TEST_P(ForceApplication, AddsDragAndLiftToTheBody) {
    const ApplyCase& c = GetParam();
    Input input;
    world.services().set<Input>(&input);
    if (c.holdZ) {
        input.push(input_event::KeyDown{Key::Z});
        // A pushed key event takes effect when an input frame begins, so without this call Z would
        // not count as held.
        input.beginFrame(0);
    }
    aircraft.simulationForcesActive = c.forcesActive;
    aircraft.globalApplyForceVectors = c.applyForceVectors;
    auto& s = addSurface({1, 0, 0}, board);
    moveSurface(s, {0, 0, 10});
    aircraft.ProcessLiftnDrag();
    stepBody();
    // The world belongs to the fixture and outlives the local input, so the service is withdrawn
    // before the pointer to it goes stale.
    world.services().set<Input>(nullptr);

    // The forces were computed either way.
    EXPECT_NEAR(s.lift.y, 2 * k0, 1e-3f);
    const float expected = c.pushed ? 2 * k0 / mass * dt() : 0;
    EXPECT_NEAR(body.velocity().y, expected, 1e-4f);
    // Lift on the right wing rolls the aircraft to the left (about +z).
    if (c.pushed)
        EXPECT_GT(body.angularVelocity().z, 0);
    else
        EXPECT_EQ(body.angularVelocity(), Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ForceApplication, testing::ValuesIn(applyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AeroTest, TheForceLineRunsAlongTheForceInTheThinAxisColour) {
    auto& s = addSurface({0, 0, 2}, board);
    auto* line = s.gameObject->addComponent<LineRenderer>();
    s.lineRenderer = line;
    aircraft.tmp_lineRenderer_material = std::make_shared<Material>("Particles/Additive");
    moveSurface(s, {0, -2, 10});
    aircraft.ProcessLiftnDrag();
    ASSERT_EQ(line->positionCount(), 2);
    const Vector3 at = s.gameObject->transform().position();
    EXPECT_TRUE(near(line->getPosition(0), at));
    // drag + lift = 10 × kdrag up, drawn 3 units per max_magnitude of the step before (0.1).
    EXPECT_TRUE(near(line->getPosition(1), at + Vector3{0, 10 * k0 / 0.1f * 3, 0}, 1e-2f));
    EXPECT_NEAR(aircraft.max_magnitude, 0.999f * 0.1f + 0.001f * 8 * k0, 1e-5f);
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(line->endWidth, 0);
    EXPECT_EQ(line->startColor, aircraft.kColorGreen); // thin in Y
    EXPECT_EQ(line->material(), aircraft.tmp_lineRenderer_material);

    // A laminar lower face the flow runs almost along (79° off its axis) turns the line to the
    // stall colour.
    s.faces[index(Y, 1)].behaviour = TSurfaceBehaviourType::laminar_analysis;
    moveSurface(s, {0, -2, 10});
    aircraft.ProcessLiftnDrag();
    EXPECT_EQ(line->startColor, aircraft.kColorStall);
}

class SurfaceDebugLine : public AeroTest {
protected:
    SurfaceDebugLine() {
        log::setLevel(log::Level::Debug);
        log::setDebugGate(true);
    }
    ~SurfaceDebugLine() override {
        log::setDebugGate(gate);
        log::setLevel(level);
    }
    const log::Level level = log::level();
    const bool gate = log::debugGate();
    LogCapture captured;
};

TEST_F(SurfaceDebugLine, ShowsWhichFacesActed) {
    auto& quiet = addSurface({}, board);
    auto& s = addSurface({}, board);
    s.surfaceDebug = true;
    moveSurface(quiet, {0, -2, 10});
    moveSurface(s, {0, -2, 10});
    aircraft.ProcessLiftnDrag();
    const std::vector<std::string> lines = captured.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The lower face dragged; the upper face lifted in forward flow (the seventh lift term).
    EXPECT_EQ(lines[0].rfind("surf name(Surface1) flags(000100-000000100000) speed(", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find(") turbulence(1, 1, 1) drag-n-lift("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(") shape-lift(0, "), std::string::npos) << lines[0];

    captured.clear();
    aircraft.globalDebugMore = false;
    aircraft.ProcessLiftnDrag();
    EXPECT_TRUE(captured.entries().empty());
}

// A surface can be a component or a plain record held by the aircraft. Both get the same board and
// flow, and comparing them guards against the two paths drifting apart.
TEST_F(AeroTest, SurfaceComponentsAndRecordsComputeAlike) {
    GameObject& child = world.createObject("Wing");
    child.transform().setParent(&aircraftObject.transform(), false);
    child.transform().setLocalScale(board);
    auto* component = child.addComponent<GSurface>();
    component->cachedXScale = board.x;
    component->cachedYScale = board.y;
    component->cachedZScale = board.z;
    component->cachedXSurface = board.y * board.z;
    component->cachedYSurface = board.x * board.z;
    component->cachedZSurface = board.x * board.y;
    aircraft.surfaces[0] = component;
    // The component slots have a separate count, so filling the slot without raising the count
    // would leave the component out of the pass.
    aircraft.surfaces_count = 1;
    auto& record = addSurface({0, 0, 0}, board);
    moveSurface(*component, child, {0, -2, 10});
    moveSurface(record, {0, -2, 10});

    aircraft.ProcessLiftnDrag();
    EXPECT_TRUE(near(component->drag, record.drag, 1e-4f));
    EXPECT_TRUE(near(component->lift, record.lift, 1e-4f));
    // An absolute check on top of the comparison, since two results that are both zero would agree
    // as well.
    EXPECT_TRUE(near(record.lift, Vector3{0, 2, 0} * k0, 1e-3f));

    // With neither argument the element routines do nothing.
    aircraft.ProcessLiftnDragOfElement(nullptr, nullptr);
    aircraft.ProcessLiftnDragOfElement2ndPass(nullptr, nullptr);
    stepBody();
    // Both surfaces push, each with drag 8 and lift 2, which makes 20 × k0 in total. The same sum
    // shows that the two calls without arguments added no force.
    EXPECT_NEAR(body.velocity().y, 2 * (8 + 2) * k0 / mass * dt(), 1e-4f);
}

} // namespace
} // namespace vyr::test
