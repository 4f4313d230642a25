// The name keys of labeled surfaces, pivots, drives and trails, read by the discovery passes.
#include "flight/AssemblyTestSupport.h"
#include "platform/render/LineRenderer.h"

#include <initializer_list>

namespace vyr::test {
namespace {

using Surface = SurfaceParams;
using Drive = DriveParams;
using Pivot = PivotParams;

using namespace surface_faces;

// The fields the cases read, each as a function of the surface.
using SurfaceNumber = float (*)(const Surface&);
float yDragPositive(const Surface& s) {
    return s.faces[index(Y, 0)].dragCoefficient;
}
float yDragNegative(const Surface& s) {
    return s.faces[index(Y, 1)].dragCoefficient;
}
template <int lifting, int flow, int side>
float lift(const Surface& s) {
    constexpr LiftCoefficientAt at = liftCoefficientAt(lifting, flow, side);
    return s.faces[at.face].liftCoefficient[at.slot];
}
float exponent(const Surface& s) {
    return s.coefficientExponent;
}
float washFactor(const Surface& s) {
    return s.propWashFactor;
}

struct SurfaceNumberCase {
    const char* name;
    std::initializer_list<SurfaceNumber> fields;
    float expected;
};

class SurfaceNumberKeys : public AssemblyTest,
                          public testing::WithParamInterface<SurfaceNumberCase> {};

const SurfaceNumberCase surfaceNumberCases[] = {
    {.name = "Wing_surface_coefficientYDrag:0.5_",
     .fields = {&yDragPositive, &yDragNegative},
     .expected = 0.5f},
    {.name = "Wing_surface_coefficientydrag:0.5_",
     .fields = {&yDragPositive, &yDragNegative},
     .expected = 0.5f},
    {.name = "Wing_surface_", .fields = {&lift<Y, Z, 1>}, .expected = 0.1f},
    {.name = "Wing_surface_nolift_", .fields = {&lift<Y, Z, 1>, &lift<X, Y, 0>}, .expected = 0},
    {.name = "Wing_surface_nolift_coefficientYLiftWhenZNegativeFlow:0.3_",
     .fields = {&lift<Y, Z, 1>},
     .expected = 0.3f},
    {.name = "x_surface_exponent:abc_", .fields = {&exponent}, .expected = 0},
    {.name = "x_surface_exponent:3", .fields = {&exponent}, .expected = 2},
    {.name = "x_surface_exponent:3_coefficientExponent:1.5_",
     .fields = {&exponent},
     .expected = 1.5f},
    {.name = "x_surface_propWashFactor:0.7_wash:0.5_", .fields = {&washFactor}, .expected = 0.7f},
};

TEST_P(SurfaceNumberKeys, SetEveryFieldTheyName) {
    part(GetParam().name);
    discover();
    const auto& s = onlySurface();
    for (SurfaceNumber field : GetParam().fields)
        EXPECT_FLOAT_EQ(field(s), GetParam().expected) << GetParam().name;
}

// With no name generator the tests are numbered by row: SetEveryFieldTheyName/2 is the plain
// "Wing_surface_" row. Inserting a row in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Assembly, SurfaceNumberKeys, testing::ValuesIn(surfaceNumberCases));

TEST_F(AssemblyTest, SurfaceIdsAreLowerCasedAndAKeyAtTheStartIsAbsent) {
    part("x_surface_id:LeftWing_");
    // Here _id: begins at index 0, while _surface_ comes later. The part therefore still counts as
    // a surface, and only the position of the key is being tested.
    part("_id:abc_surface_");
    discover();
    // An ASSERT rather than an EXPECT, since the lines below index the second record. Records come
    // in the order the parts were created.
    ASSERT_EQ(aircraft.labeled_surfaces_count, 2);
    EXPECT_EQ(aircraft.labeled_surfaces[0].id, "leftwing");
    EXPECT_EQ(aircraft.labeled_surfaces[1].id, "");
}

TEST_F(AssemblyTest, ShapeKeysGoFromAllFacesToOneFaceAndSetTheShapes) {
    part("x_surface_shape:cube_shapex:naca_shapezpositive:sphere_");
    discover();
    const auto& s = onlySurface();
    using T = TSurfaceShapeType;
    EXPECT_EQ(s.faces[index(X, 0)].shape, T::naca_profile);
    EXPECT_EQ(s.faces[index(X, 1)].shape, T::naca_profile);
    EXPECT_EQ(s.faces[index(Y, 0)].shape, T::cube);
    EXPECT_EQ(s.faces[index(Y, 1)].shape, T::cube);
    EXPECT_EQ(s.faces[index(Z, 0)].shape, T::sphere);
    EXPECT_EQ(s.faces[index(Z, 1)].shape, T::cube);
    EXPECT_EQ(s.faces[index(Z, 0)].shapeParameter, "sphere");
}

TEST_F(AssemblyTest, SurfaceFlagsAndSwitchesApply) {
    part("x_surface_laminarflowy_debug_surfaceEnableYPositive:true_surfaceEnableThin:0_");
    discover();
    const auto& s = onlySurface();
    using B = TSurfaceBehaviourType;
    EXPECT_EQ(s.faces[index(Y, 0)].behaviour, B::laminar_analysis);
    EXPECT_EQ(s.faces[index(Y, 1)].behaviour, B::laminar_analysis);
    EXPECT_EQ(s.faces[index(X, 0)].behaviour, B::parent_behaviour);
    EXPECT_TRUE(s.surfaceDebug);
    EXPECT_TRUE(s.faces[index(Y, 0)].surfaceEnable);
    EXPECT_FALSE(s.surfaceEnableThin);
    EXPECT_FALSE(s.faces[index(X, 0)].surfaceEnable);
}

TEST_F(AssemblyTest, LaminarFlowSetsAllSixFaces) {
    part("x_surface_laminarflow_");
    discover();
    const auto& s = onlySurface();
    for (const SurfaceFace& f : s.faces)
        EXPECT_EQ(f.behaviour, TSurfaceBehaviourType::laminar_analysis);
}

// A row gives the rotation axis and both halves of channel 1's input: the converted source and the
// text it is read by.
struct PivotCase {
    const char* name;
    TAxisOrientation axis;
    pivot::TAxisSource source;
    const char* sourceName;
};

class PivotAxisKeys : public AssemblyTest, public testing::WithParamInterface<PivotCase> {};

using S = pivot::TAxisSource;
// The first three rows settle the axis: right is the default, right also wins when up and right
// are both flags, and pivotup wins over a separate fwd flag. "pivot:fwd_" gives the axis as a
// value instead. For the source, the plural "Elevators" maps to elevator, and a word that isn't a
// known control, such as "Gear.Angle", becomes S::any with its lower-cased text as the name. In
// the last row ch1SourceName replaces the name but leaves the source at rudder.
const PivotCase pivotCases[] = {
    {.name = "x_pivot_", .axis = TAxisOrientation::right, .source = S::none, .sourceName = "none"},
    {.name = "x_pivot_up_right_",
     .axis = TAxisOrientation::right,
     .source = S::none,
     .sourceName = "none"},
    {.name = "x_pivotup_fwd_",
     .axis = TAxisOrientation::up,
     .source = S::none,
     .sourceName = "none"},
    {.name = "x_pivot:fwd_",
     .axis = TAxisOrientation::forward,
     .source = S::none,
     .sourceName = "none"},
    {.name = "x_pivot_axis1:Elevators_",
     .axis = TAxisOrientation::right,
     .source = S::elevator,
     .sourceName = "elevators"},
    {.name = "x_pivot_axis1:Gear.Angle_",
     .axis = TAxisOrientation::right,
     .source = S::any,
     .sourceName = "gear.angle"},
    {.name = "x_pivot_axis1:rudder_ch1SourceName:drive1_",
     .axis = TAxisOrientation::right,
     .source = S::rudder,
     .sourceName = "drive1"},
};

TEST_P(PivotAxisKeys, SetTheAxisAndTheFirstChannelsSource) {
    part(GetParam().name);
    discover();
    ASSERT_EQ(aircraft.labeled_surfacepivots_count, 1);
    const auto& p = aircraft.labeled_surfacepivots[0];
    EXPECT_EQ(p.rotationPivotAxis, GetParam().axis);
    EXPECT_EQ(p.channels[0].source, GetParam().source);
    EXPECT_EQ(p.channels[0].sourceName, GetParam().sourceName);
}

INSTANTIATE_TEST_SUITE_P(Assembly, PivotAxisKeys, testing::ValuesIn(pivotCases));

TEST_F(AssemblyTest, PivotNumberKeysFillChannelsOffsetsAndLimits) {
    part("x_pivot_axis3:flaps_axis3min:-30_ch3PivotAngleWhenMax:40_axis3mul:2_offsetfwd:5_"
         "forwardoffset:7_upoffset:3_min:-10_limitMax:20_");
    discover();
    ASSERT_EQ(aircraft.labeled_surfacepivots_count, 1);
    const auto& p = aircraft.labeled_surfacepivots[0];
    EXPECT_EQ(p.channels[2].source, S::flapsdown);
    EXPECT_FLOAT_EQ(p.channels[2].angleWhenMin, -30);
    EXPECT_FLOAT_EQ(p.channels[2].angleWhenMax, 40);
    EXPECT_FLOAT_EQ(p.channels[2].turnsPerUnit, 2);
    EXPECT_EQ(p.channels[0].source, S::none);
    EXPECT_FLOAT_EQ(p.rotationAroundForwardOffset, 7) << "the later key wins";
    EXPECT_FLOAT_EQ(p.rotationAroundUpOffset, 3);
    EXPECT_FLOAT_EQ(p.limitMin, -10);
    EXPECT_FLOAT_EQ(p.limitMax, 20);
}

// The three throttle levels a drive should end with after its force shorthands have been applied.
struct ForceCase {
    const char* name;
    float idle;
    float max;
    float afterburner;
};

class DriveForceShorthands : public AssemblyTest, public testing::WithParamInterface<ForceCase> {};

// Without keys the levels are 0, 1 and 1.4. force and aftForce each write both the maximum and the
// afterburner when alone. With dryForce:5 and aftForce:8, aftForce raises both to 8 and dryForce's
// final step puts the maximum back to 5, giving 5 and 8. In the last row throttleMax:6 replaces
// the maximum of 8 that aftForce had set.
const ForceCase forceCases[] = {
    {.name = "x_engine_", .idle = 0, .max = 1, .afterburner = 1.4f},
    {.name = "x_engine_dryForce:5_", .idle = 0, .max = 5, .afterburner = 5},
    {.name = "x_engine_dryForce:5_aftForce:8_", .idle = 0, .max = 5, .afterburner = 8},
    {.name = "x_engine_aftForce:8_", .idle = 0, .max = 8, .afterburner = 8},
    {.name = "x_engine_force:3_idleForce:1_", .idle = 1, .max = 3, .afterburner = 3},
    // dryForce first sets the afterburner, force then sets both, and dryForce last the maximum.
    {.name = "x_engine_force:3_dryForce:5_", .idle = 0, .max = 5, .afterburner = 3},
    {.name = "x_engine_aftForce:8_throttleMax:6_", .idle = 0, .max = 6, .afterburner = 8},
};

// The order belongs to the reader and not to the name: aftForce:8 written after dryForce:5 still
// doesn't raise the maximum to 8.
TEST_P(DriveForceShorthands, ApplyInTheirFixedOrder) {
    part(GetParam().name);
    discover();
    ASSERT_EQ(aircraft.labeled_surfacedrives_count, 1);
    const auto& d = aircraft.labeled_surfacedrives[0];
    EXPECT_FLOAT_EQ(d.throttleIdle, GetParam().idle) << GetParam().name;
    EXPECT_FLOAT_EQ(d.throttleMax, GetParam().max) << GetParam().name;
    EXPECT_FLOAT_EQ(d.throttleAfterburner, GetParam().afterburner) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Assembly, DriveForceShorthands, testing::ValuesIn(forceCases));

struct DriveNumberCase {
    const char* name;
    // Null stands for basicRotorTailOffset.y. C++ has no pointer to a member nested inside another
    // member, so that component can't be named here.
    float Drive::*field;
    float expected;
};

class DriveNumberKeys : public AssemblyTest, public testing::WithParamInterface<DriveNumberCase> {};

// A row checks one field, so a name appears twice when a key could reach two. rpms: depends on the
// type: normally it sets the conversion ratio and leaves the target at 700, but for basicrotor it
// sets the target and leaves the ratio at 1. bladeWidth: fills both minimum and maximum, and
// bladeMass: wins over the shorter mass:. Both _engine_ and _drive_ mark a part as a drive.
const DriveNumberCase driveNumberCases[] = {
    {.name = "x_engine_rpms:300_", .field = &Drive::throttleRpmConversionRatio, .expected = 300},
    {.name = "x_engine_rpms:300_", .field = &Drive::theoreticalTargetRpms, .expected = 700},
    {.name = "x_engine_type:basicrotor_rpms:300_",
     .field = &Drive::theoreticalTargetRpms,
     .expected = 300},
    {.name = "x_engine_type:basicrotor_rpms:300_",
     .field = &Drive::throttleRpmConversionRatio,
     .expected = 1},
    // A value ends at the next underscore, so the rotor2 models go by their aliases.
    {.name = "x_engine_type:rotor2_rpms:300_power:50_",
     .field = &Drive::theoreticalEnginePower,
     .expected = 50},
    {.name = "x_engine_type:up_rotor2_power:50_",
     .field = &Drive::theoreticalEnginePower,
     .expected = 1000},
    {.name = "x_drive_bladeWidth:0.2_", .field = &Drive::bladeWidthMin, .expected = 0.2f},
    {.name = "x_drive_bladeWidth:0.2_", .field = &Drive::bladeWidthMax, .expected = 0.2f},
    {.name = "x_drive_mass:3_bladeMass:4_", .field = &Drive::bladeMass, .expected = 4},
    {.name = "x_drive_basicRotorTailOffset.y:-2_", .field = nullptr, .expected = -2},
    {.name = "x_drive_overspeedYawFactorAtSpeed:99_",
     .field = &Drive::overspeedYawFactorAtSpeed,
     .expected = 99},
    {.name = "x_drive_pitchReductionWithRollSpeed:5_",
     .field = &Drive::pitchReductionWithRollSpeed,
     .expected = 0.1f},
};

TEST_P(DriveNumberKeys, SetTheirFieldOrLeaveIt) {
    part(GetParam().name);
    discover();
    ASSERT_EQ(aircraft.labeled_surfacedrives_count, 1);
    const auto& d = aircraft.labeled_surfacedrives[0];
    // The null test has to come first, because applying a null member pointer is undefined
    // behaviour.
    const float actual = GetParam().field ? d.*GetParam().field : d.basicRotorTailOffset.y;
    EXPECT_FLOAT_EQ(actual, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Assembly, DriveNumberKeys, testing::ValuesIn(driveNumberCases));

TEST_F(AssemblyTest, APresetComesFirstSoLaterKeysOverrideIt) {
    // Preset and type contradict each other on purpose. type:propeller must replace only the type,
    // while values such as the throttleMax of 12857 remain from the preset.
    part("x_engine_preset:AttackHelicopter_type:propeller_");
    part("y_engine_preset:acrobatic_");
    discover();
    ASSERT_EQ(aircraft.labeled_surfacedrives_count, 2);
    const auto& heli = aircraft.labeled_surfacedrives[0];
    EXPECT_EQ(heli.type, TDriveType::propeller);
    EXPECT_FLOAT_EQ(heli.bladeMass, 100);
    EXPECT_FLOAT_EQ(heli.bladeLength, 5);
    EXPECT_EQ(heli.bladeNumber, 4);
    EXPECT_FLOAT_EQ(heli.throttleMax, 12857);
    EXPECT_FLOAT_EQ(heli.throttleAfterburner, 12857);
    EXPECT_FLOAT_EQ(heli.throttleRpmConversionFilter, 0.00005f);
    EXPECT_EQ(heli.shaftOutputPivotId, "drive1");
    const auto& acro = aircraft.labeled_surfacedrives[1];
    EXPECT_FLOAT_EQ(acro.throttleRpmConversionRatio, 23000);
    // Unlike the helicopter preset, which raises the maximum and the afterburner together, this
    // one leaves the afterburner at 1 and works through the conversion ratio.
    EXPECT_FLOAT_EQ(acro.throttleAfterburner, 1);
    EXPECT_EQ(acro.shaftOutputPivotId, "drive1");
    EXPECT_EQ(acro.type, TDriveType::basic);
}

TEST_F(AssemblyTest, DriveTypesSourcesIntegersAndTextsAreRead) {
    part("a_engine_type:Propeller_powered:false_pivotId:Rotor_");
    part("b_engine_powerControlByPivot:flap_bladeNumber:2.6_overspeedRollFactorVibratorId:-1.5_");
    part("d_engine_bladeNumber:1e20_overspeedYawFactorVibratorId:-1e20_");
    part("c_engine_powerControlByPivot:flap_powerControlBy:rudder_"
         "powerCyclicSideControlBy:pivot_powerCyclicSideControlByPivot:Side_");
    discover();
    ASSERT_EQ(aircraft.labeled_surfacedrives_count, 4);
    const auto& a = aircraft.labeled_surfacedrives[0];
    EXPECT_EQ(a.type, TDriveType::propeller) << "names are lower-cased before converting";
    EXPECT_FALSE(a.powered);
    EXPECT_EQ(a.shaftOutputPivotId, "rotor");
    const auto& b = aircraft.labeled_surfacedrives[1];
    EXPECT_EQ(b.powerControlBy, TDrivePowerControlBy::pivot);
    EXPECT_EQ(b.powerControlByPivot, "flap");
    EXPECT_EQ(b.bladeNumber, 3) << "rounded";
    EXPECT_EQ(b.overspeedRollFactorVibratorId, -2) << "floored";
    const auto& huge = aircraft.labeled_surfacedrives[2];
    EXPECT_EQ(huge.bladeNumber, 3) << "no aircraft has 1e20 blades: the key is ignored";
    EXPECT_EQ(huge.overspeedYawFactorVibratorId, 5);
    const auto& c = aircraft.labeled_surfacedrives[3];
    EXPECT_EQ(c.powerControlBy, TDrivePowerControlBy::rudder);
    EXPECT_EQ(c.powerCyclicSideControlBy, TDrivePowerControlBy::pivot);
    EXPECT_EQ(c.powerCyclicSideControlByPivot, "side");
    EXPECT_EQ(c.powerCollectiveControlBy, TDrivePowerControlBy::defaultvalue);
}

// Numbers no aircraft can have leave their field as it was, each with one error naming the part
// and the key; numbers inside the range still apply.
struct AbsurdNumberCase {
    const char* name;
    float Drive::*field;
    float kept;
    const char* error; // empty: no error, the value applies
};

const AbsurdNumberCase absurdNumberCases[] = {
    {"x_engine_type:basicrotor_rpms:1e38_", &Drive::theoreticalTargetRpms, 700,
     R"(aircraft part "x_engine_type:basicrotor_rpms:1e38_": rpms 1e38 is outside 0 to 100000)"},
    {"x_engine_rpms:-5_", &Drive::throttleRpmConversionRatio, 1, "rpms -5 is outside 0 to 100000"},
    {"x_engine_rpms:1e39_", &Drive::throttleRpmConversionRatio, 1, "rpms 1e39 is outside"},
    {"x_engine_type:rotor2_power:-1e300_", &Drive::theoreticalEnginePower, 1000,
     "power -1e300 is outside -1e+09 to 1e+09"},
    {"x_engine_commonFilter:2_", &Drive::commonFilter, 0.9f, "commonFilter 2 is outside 0 to 1"},
    {"x_drive_bladeMass:1e30_", &Drive::bladeMass, 1, "bladeMass 1e30 is outside 0 to 1e+07"},
    {"x_engine_type:rotor2_power:5e8_", &Drive::theoreticalEnginePower, 5e8f, ""},
    {"x_engine_rpms:inf_", &Drive::throttleRpmConversionRatio, 0, ""}, // a word reads as 0
};

class AbsurdNumbers : public AssemblyTest, public testing::WithParamInterface<AbsurdNumberCase> {};

TEST_P(AbsurdNumbers, AreRefusedWithOneErrorNamingThePart) {
    const AbsurdNumberCase& c = GetParam();
    part(c.name);
    discover();
    ASSERT_EQ(aircraft.labeled_surfacedrives_count, 1);
    EXPECT_FLOAT_EQ(aircraft.labeled_surfacedrives[0].*c.field, c.kept) << c.name;
    const long errors = captured.count("aircraft part", log::Level::Error);
    if (*c.error) {
        EXPECT_EQ(errors, 1) << c.name;
        EXPECT_EQ(captured.count(c.error, log::Level::Error), 1) << c.name;
    } else {
        EXPECT_EQ(errors, 0) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Assembly, AbsurdNumbers, testing::ValuesIn(absurdNumberCases));

TEST_F(AssemblyTest, AnAbsurdSurfaceExponentKeepsTheDefault) {
    part("wing_surface_exponent:1e38_");
    discover();
    EXPECT_FLOAT_EQ(onlySurface().coefficientExponent, 2);
    EXPECT_EQ(captured.count("exponent 1e38 is outside 0 to 10", log::Level::Error), 1);
}

TEST_F(AssemblyTest, SoundMarkersAndCamerasTakeTheFirstKindAndTheirKeys) {
    // This name matches both a sound marker and a camera. The sound kind is taken, so
    // cameraPosition stays false, yet the remaining keys are still read.
    part("hum_enginelospeed_camera_pivotId:Drive1_rpmThreshold:500_");
    part("whine_enginehispeed_");
    part("cockpit_camera_");
    part("chase_fixedcamera_");
    // Only the first pass runs, without the camera sort that discover() adds, so the indices below
    // follow the order of creation.
    aircraft.FindNodes(root, 0);
    ASSERT_EQ(aircraft.labeled_surfacemisc_count, 4);
    const auto& lo = aircraft.labeled_surfacemisc[0];
    EXPECT_TRUE(lo.lospeed);
    EXPECT_FALSE(lo.cameraPosition);
    EXPECT_EQ(lo.pivotId, "drive1");
    EXPECT_FLOAT_EQ(lo.rpmThreshold, 500);
    EXPECT_TRUE(aircraft.labeled_surfacemisc[1].hispeed);
    // No threshold key is present, so this is the default of 360.
    EXPECT_FLOAT_EQ(aircraft.labeled_surfacemisc[1].rpmThreshold, 360);
    EXPECT_TRUE(aircraft.labeled_surfacemisc[2].cameraCanRotate);
    EXPECT_TRUE(aircraft.labeled_surfacemisc[3].cameraPosition);
    // A fixed camera marks a position but can't be rotated, in contrast to the plain _camera_ part
    // above.
    EXPECT_FALSE(aircraft.labeled_surfacemisc[3].cameraCanRotate);
}

TEST_F(AssemblyTest, TrailKeysAreReadInTheSecondPass) {
    part("smoke_trail_width:0.2_endWidth:0.4_mode:throttle_surfaceId:LeftWing_material:Unlit_");
    // The scale must be set before discover(), because the line renderer gets its widths during
    // discovery. The record keeps the unscaled 0.2 and 0.4, while the renderer gets 0.2 * 2 = 0.4
    // and 0.4 * 2 = 0.8.
    aircraft.globalSimulationScale = 2;
    discover();
    ASSERT_EQ(aircraft.labeled_surfacetrails_count, 1);
    const auto& t = aircraft.labeled_surfacetrails[0];
    EXPECT_FLOAT_EQ(t.startWidth, 0.2f);
    EXPECT_FLOAT_EQ(t.endWidth, 0.4f);
    EXPECT_EQ(t.mode, TTrailMode::throttle);
    EXPECT_EQ(t.surfaceId, "leftwing");
    EXPECT_EQ(t.materialName, "unlit");
    ASSERT_EQ(t.linePoints.size(), 300u);
    // The points and their enabled flags are parallel vectors of 300 entries. The ASSERT also
    // protects the access to index 299 below.
    ASSERT_EQ(t.linePointsEnabled.size(), 300u);
    EXPECT_FALSE(t.linePointsEnabled[299]);
    ASSERT_TRUE(t.lineRenderer);
    EXPECT_FLOAT_EQ(t.lineRenderer->startWidth, 0.4f);
    EXPECT_FLOAT_EQ(t.lineRenderer->endWidth, 0.8f);
}

} // namespace
} // namespace vyr::test
