// The text converters of the part settings and the shared table of named values.
#include "flight/FlightEnums.h"
#include "flight/AnyPivots.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

using pivot::TAxisSource;

// The loop relies on right_rotor2 being the last value and on the values having no gaps. A type
// added after it is tested only if this bound moves along.
TEST(FlightEnums, EveryDriveTypeNameComesBackAsItsValue) {
    for (int v = 0; v <= int(TDriveType::right_rotor2); ++v)
        EXPECT_EQ(int(toTDriveType(fromTDriveType(TDriveType(v)))), v);
}

struct DriveTypeCase {
    const char* text;
    TDriveType expected;
};

class DriveTypeText : public testing::TestWithParam<DriveTypeCase> {};

// Matching is case-sensitive, so "Propeller" ends up as basic just like an unknown word. Some
// texts are second names: "propeller2", "rotor2" and "tailrotor2" stand for the forward, up and
// right rotor2 types.
const DriveTypeCase driveTypeCases[] = {
    {.text = "propeller", .expected = TDriveType::propeller},
    {.text = "Propeller", .expected = TDriveType::basic},
    {.text = "basicrotor", .expected = TDriveType::rotor_basic},
    {.text = "propeller2", .expected = TDriveType::forward_rotor2},
    {.text = "rotor2", .expected = TDriveType::up_rotor2},
    {.text = "tailrotor2", .expected = TDriveType::right_rotor2},
    {.text = "jet", .expected = TDriveType::basic},
    {.text = "", .expected = TDriveType::basic},
};

TEST_P(DriveTypeText, ConvertsExactlyWithBasicAsFallback) {
    EXPECT_EQ(toTDriveType(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(FlightEnums, DriveTypeText, testing::ValuesIn(driveTypeCases));

// Both "default" and "defaultvalue" are read as the same source, but only the latter is written
// back. Unknown or wrongly capitalised text gives defaultvalue too.
TEST(FlightEnums, PowerSourcesAcceptDefaultAndFallBackToDefaultvalue) {
    EXPECT_EQ(toTDrivePowerControlBy("default"), TDrivePowerControlBy::defaultvalue);
    EXPECT_EQ(toTDrivePowerControlBy("pivot"), TDrivePowerControlBy::pivot);
    EXPECT_EQ(toTDrivePowerControlBy("rudder"), TDrivePowerControlBy::rudder);
    EXPECT_EQ(toTDrivePowerControlBy("Throttle"), TDrivePowerControlBy::defaultvalue);
    for (int v = 0; v <= int(TDrivePowerControlBy::rudder); ++v)
        EXPECT_EQ(int(toTDrivePowerControlBy(fromTDrivePowerControlBy(TDrivePowerControlBy(v)))),
                  v);
}

// The fallback for a bad number need not match the one for bad text: a power source out of range
// is written as "throttle", while unknown text is read as defaultvalue. The −1 covers the lower
// end of the range as well.
TEST(FlightEnums, NamesOutOfRangeGiveEachConvertersFallback) {
    EXPECT_EQ(fromTDriveType(TDriveType(11)), "basic");
    EXPECT_EQ(fromTDrivePowerControlBy(TDrivePowerControlBy(-1)), "throttle");
    EXPECT_EQ(fromTAxisSource(TAxisSource(17)), "any");
    EXPECT_EQ(fromTTrailMode(TTrailMode(5)), "standard");
    EXPECT_EQ(fromTSurfaceShapeType(TSurfaceShapeType(31)), "unknown");
}

struct AxisSourceCase {
    const char* text;
    TAxisSource expected;
};

class AxisSourceText : public testing::TestWithParam<AxisSourceCase> {};

// Singular and plural forms and short names lead to the same source, such as "gears" to gearsdown.
// A text that matches nothing, "drive1" or a capitalised "Rudder", gives any, and the caller can
// then look it up as a named value.
const AxisSourceCase axisSourceCases[] = {
    {.text = "none", .expected = TAxisSource::none},
    {.text = "elevators", .expected = TAxisSource::elevator},
    {.text = "aileron", .expected = TAxisSource::ailerons},
    {.text = "gears", .expected = TAxisSource::gearsdown},
    {.text = "flaps", .expected = TAxisSource::flapsdown},
    {.text = "gs", .expected = TAxisSource::gs},
    {.text = "any", .expected = TAxisSource::any},
    {.text = "drive1", .expected = TAxisSource::any},
    {.text = "Rudder", .expected = TAxisSource::any},
};

TEST_P(AxisSourceText, ConvertsKnownNamesAndTreatsOthersAsNamedValues) {
    EXPECT_EQ(toTAxisSource(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(FlightEnums, AxisSourceText, testing::ValuesIn(axisSourceCases));

TEST(FlightEnums, EveryAxisSourceNameComesBackAsItsValue) {
    for (int v = 0; v <= int(TAxisSource::gs); ++v)
        EXPECT_EQ(int(toTAxisSource(fromTAxisSource(TAxisSource(v)))), v);
}

TEST(FlightEnums, TrailModesFallBackToStandard) {
    EXPECT_EQ(toTTrailMode("throttle"), TTrailMode::throttle);
    EXPECT_EQ(toTTrailMode("Throttle"), TTrailMode::standard);
    EXPECT_EQ(fromTTrailMode(TTrailMode::throttle), "throttle");
}

struct ShapeCase {
    const char* text;
    TSurfaceShapeType expected;
};

class ShapeText : public testing::TestWithParam<ShapeCase> {};

// Cube is the previous shape throughout.
const ShapeCase shapeCases[] = {
    {.text = "npleqh", .expected = TSurfaceShapeType::npleqh_profile},
    {.text = "npleq", .expected = TSurfaceShapeType::npleq_profile},
    {.text = "sphere", .expected = TSurfaceShapeType::sphere},
    {.text = "halfsphere", .expected = TSurfaceShapeType::halfsphere},
    {.text = "longcylinder", .expected = TSurfaceShapeType::long_cylinder},
    {.text = "halfstreamline", .expected = TSurfaceShapeType::half_streamline},
    {.text = "naca2412", .expected = TSurfaceShapeType::naca_profile},
    {.text = "default", .expected = TSurfaceShapeType::default_shape},
    {.text = "wedgecone", .expected = TSurfaceShapeType::cone},
    {.text = "blob", .expected = TSurfaceShapeType::cube},
    {.text = "", .expected = TSurfaceShapeType::cube},
    {.text = "unknown", .expected = TSurfaceShapeType::cube},
};

// The text only has to contain a keyword, so "naca2412" is a naca_profile. The order of the tests
// decides when several fit: "npleqh" also contains "npleq", and "halfsphere" contains "sphere".
// Text without a keyword keeps the previous shape; no row names a cube, so a cube result can only
// come from there.
TEST_P(ShapeText, TheFirstKeywordContainedDecides) {
    EXPECT_EQ(shapeTypeFromParameter(GetParam().text, TSurfaceShapeType::cube), GetParam().expected)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(FlightEnums, ShapeText, testing::ValuesIn(shapeCases));

// A shorter keyword tested before a longer one that contains it would turn one back into the
// other here.
TEST(FlightEnums, EveryShapeNameComesBackAsItsShape) {
    // With unknown as the previous shape, a name that matches no keyword shows up as a failure.
    // The loop stops before unknown itself, which has no keyword.
    for (int v = 0; v < int(TSurfaceShapeType::unknown); ++v)
        EXPECT_EQ(int(shapeTypeFromParameter(fromTSurfaceShapeType(TSurfaceShapeType(v)),
                                             TSurfaceShapeType::unknown)),
                  v)
            << fromTSurfaceShapeType(TSurfaceShapeType(v));
    EXPECT_EQ(fromTSurfaceShapeType(TSurfaceShapeType::default_shape), "default");
    EXPECT_EQ(fromTSurfaceShapeType(TSurfaceShapeType::nplech_profile), "nplech_profile");
}

// The arguments are the part's own behaviour, the parent's and the default. The first two checks
// give the parent and the default different values, so a mix-up of the two would show. In the
// last, the part's own setting wins although both others disagree.
TEST(FlightEnums, BehavioursResolveTheInheritedOnes) {
    using B = TSurfaceBehaviourType;
    EXPECT_EQ(behaviourFromTSurfaceBehaviourType(B::default_behaviour, B::non_laminar_analysis,
                                                 B::laminar_analysis),
              B::laminar_analysis);
    EXPECT_EQ(behaviourFromTSurfaceBehaviourType(B::parent_behaviour, B::non_laminar_analysis,
                                                 B::laminar_analysis),
              B::non_laminar_analysis);
    EXPECT_EQ(behaviourFromTSurfaceBehaviourType(B::non_laminar_analysis, B::laminar_analysis,
                                                 B::laminar_analysis),
              B::non_laminar_analysis);
    EXPECT_TRUE(laminarFromTSurfaceBehaviourType(B::laminar_analysis));
    // An unresolved parent_behaviour counts as not laminar, so inherited behaviours have to be
    // resolved before this question is asked.
    EXPECT_FALSE(laminarFromTSurfaceBehaviourType(B::parent_behaviour));
}

// The named values live in one table shared by the whole process. Clearing it on both sides keeps
// these tests independent of the others in either order.
class AnyPivotsTest : public testing::Test {
protected:
    AnyPivotsTest() { clearAnyPivots(); }
    ~AnyPivotsTest() override { clearAnyPivots(); }
};

TEST_F(AnyPivotsTest, SetsReplacesReadsAndRemovesByName) {
    EXPECT_EQ(getAnyPivot("drive1"), 0) << "absent names read 0";
    EXPECT_TRUE(setAnyPivot("drive1", 2.5f));
    EXPECT_TRUE(setAnyPivot("drive1", 3.5f));
    EXPECT_EQ(getAnyPivot("drive1"), 3.5f);
    const std::string longer = "drive1.rpm";
    // This view of "drive1" is not followed by a null character but by ".rpm". The lookup must go
    // by the view's length, or it would search for the longer name.
    EXPECT_EQ(getAnyPivot(std::string_view(longer).substr(0, 6)), 3.5f);
    EXPECT_TRUE(delAnyPivot("drive1"));
    // Removal reports whether the name was there, so the second attempt returns false.
    EXPECT_FALSE(delAnyPivot("drive1"));
    EXPECT_EQ(getAnyPivot("drive1"), 0);
}

TEST_F(AnyPivotsTest, AnUnknownAxisSourceNameReadsZeroUntilSet) {
    const char* name = "gear.angle";
    ASSERT_EQ(toTAxisSource(name), TAxisSource::any);
    EXPECT_EQ(getAnyPivot(name), 0);
    setAnyPivot(name, 42);
    EXPECT_EQ(getAnyPivot(name), 42);
}

} // namespace
} // namespace vyr::test
