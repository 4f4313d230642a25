#include "platform/physics/WheelFrictionCurve.h"

#include "platform/engine/FieldCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace vyr {
namespace {

struct CurveCase {
    const char* name;
    float slip;
    float expected;
};

class FrictionCurveAt : public testing::TestWithParam<CurveCase> {};

// extremum (0.4, 1), asymptote (0.8, 0.5)
const CurveCase curveCases[] = {
    {.name = "NoSlipNoGrip", .slip = 0, .expected = 0},
    {.name = "HalfwayUpTheRise", .slip = 0.2f, .expected = 0.5f},
    {.name = "PeakAtTheExtremum", .slip = 0.4f, .expected = 1},
    {.name = "HalfwayDownBlendsEvenly", .slip = 0.6f, .expected = 0.75f},
    {.name = "QuarterDownIsPastTheSCurvesShoulder", .slip = 0.5f, .expected = 0.921875f},
    {.name = "SlidingAtTheAsymptote", .slip = 0.8f, .expected = 0.5f},
    {.name = "FlatBeyondTheAsymptote", .slip = 5, .expected = 0.5f},
    {.name = "NegativeSlipGripsTheSame", .slip = -0.2f, .expected = 0.5f},
};

TEST_P(FrictionCurveAt, GivesTheGripOfTheSlip) {
    const WheelFrictionCurve curve{.extremumSlip = 0.4f,
                                   .extremumValue = 1,
                                   .asymptoteSlip = 0.8f,
                                   .asymptoteValue = 0.5f,
                                   .stiffness = 1};
    EXPECT_NEAR(curve.evaluate(GetParam().slip), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(WheelFrictionCurve, FrictionCurveAt, testing::ValuesIn(curveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With both slips at 0.4 the fall-off has zero width, so blending across it would divide by zero.
// The peak value holds at 0.4 itself, and the asymptote value applies just past it.
TEST(WheelFrictionCurve, WithoutAFallOffRangeSlidesRightAfterThePeak) {
    const WheelFrictionCurve curve{.extremumSlip = 0.4f,
                                   .extremumValue = 1,
                                   .asymptoteSlip = 0.4f,
                                   .asymptoteValue = 0.6f,
                                   .stiffness = 1};
    EXPECT_FLOAT_EQ(curve.evaluate(0.4f), 1);
    EXPECT_FLOAT_EQ(curve.evaluate(0.41f), 0.6f);
}

struct StubContext : LoadContext {
    void deferReference(std::string, void*, Assign) override {}
    const Template* findTemplate(std::string_view, std::string&) override { return nullptr; }
};

TEST(WheelFrictionCurve, SceneDataSetsTheKeysItNamesAndKeepsTheRest) {
    const FieldCodec* codec = CodecOf<WheelFrictionCurve>::get();
    WheelFrictionCurve curve = defaultSidewaysFriction;
    StubContext ctx;
    std::string error;
    ASSERT_TRUE(codec->read(nlohmann::json::parse(R"({"stiffness": 0.5, "extremumValue": 2})"),
                            &curve, ctx, error))
        << error;
    WheelFrictionCurve expected = defaultSidewaysFriction;
    expected.stiffness = 0.5f;
    expected.extremumValue = 2;
    EXPECT_EQ(curve, expected);

    nlohmann::json written;
    codec->write(&curve, written);
    EXPECT_EQ(written["stiffness"], 0.5f);
    EXPECT_EQ(written["asymptoteSlip"], 0.35f);
}

struct BadCurveCase {
    const char* name;
    const char* json;
    const char* error;
};

class FrictionCurveData : public testing::TestWithParam<BadCurveCase> {};

const BadCurveCase badCurveCases[] = {
    {.name = "NotAnObject", .json = "[1, 2]", .error = "expected an object of numbers, got"},
    {.name = "UnknownKey", .json = R"({"stiffnes": 1})", .error = "unknown key \"stiffnes\""},
    {.name = "TextValue",
     .json = R"({"extremumSlip": 0.1, "stiffness": "high"})",
     .error = "expected a number for \"stiffness\""},
    {.name = "NegativeGrip",
     .json = R"({"extremumValue": -1})",
     .error = "\"extremumValue\" must be a finite number of at least 0"},
    {.name = "TooLargeToBeFinite",
     .json = R"({"stiffness": 1e60})",
     .error = "\"stiffness\" must be a finite number of at least 0"},
    {.name = "SlidingBeforeThePeak",
     .json = R"({"extremumSlip": 0.5, "asymptoteSlip": 0.2})",
     .error = "\"asymptoteSlip\" must be at least \"extremumSlip\""},
};

// The TextValue row puts a valid extremumSlip before the bad stiffness: a codec that stored values
// while still checking would leave 0.1 in place of 0.4.
TEST_P(FrictionCurveData, IsRefusedWithTheReasonAndChangesNothing) {
    WheelFrictionCurve curve = defaultForwardFriction;
    StubContext ctx;
    std::string error;
    EXPECT_FALSE(CodecOf<WheelFrictionCurve>::get()->read(nlohmann::json::parse(GetParam().json),
                                                          &curve, ctx, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(curve, defaultForwardFriction);
}

INSTANTIATE_TEST_SUITE_P(WheelFrictionCurve, FrictionCurveData, testing::ValuesIn(badCurveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine's road tyre: grip peaks at the slip a road tyre has, and falls off past it.
TEST(WheelFrictionCurve, TheDefaultTyresPeakWhereARoadTyreDoes) {
    const WheelFrictionCurve along = defaultForwardFriction;
    const WheelFrictionCurve across = defaultSidewaysFriction;
    EXPECT_GE(along.extremumSlip, 0.1f);
    EXPECT_LE(along.extremumSlip, 0.15f);
    EXPECT_GE(across.extremumSlip * 57.3f, 3.0f) << "degrees of slip angle";
    EXPECT_LE(across.extremumSlip * 57.3f, 8.0f);
    for (const WheelFrictionCurve& c : {along, across}) {
        EXPECT_FLOAT_EQ(c.evaluate(0), 0);
        EXPECT_FLOAT_EQ(c.evaluate(c.extremumSlip), c.peak());
        EXPECT_LT(c.evaluate(3 * c.extremumSlip), c.peak()) << "falls off past the peak";
        EXPECT_LT(c.evaluate(1), c.peak());
        EXPECT_GT(c.evaluate(1), 0.5f * c.peak()) << "a sliding tyre still grips";
    }
}

struct CombinedCase {
    const char* name;
    float forwardSlip;
    float slipAngle;
    TyreForce wanted;
    TyreForce expected;
};

class TyreForces : public testing::TestWithParam<CombinedCase> {};

// Curves peaking at 1 at slip 0.1 and sliding at 0.5 from slip 0.5, load 1000 N: the peak is
// 1000 N either way, sliding 500 N.
constexpr WheelFrictionCurve testTyre{0.1f, 1, 0.5f, 0.5f, 1};

const CombinedCase combinedCases[] = {
    {.name = "NoSlipNoForce", .forwardSlip = 0, .slipAngle = 0, .wanted = {}, .expected = {}},
    {.name = "PureBrakingKeepsItsForce",
     .forwardSlip = -0.1f,
     .slipAngle = 0,
     .wanted = {-1000, 0},
     .expected = {-1000, 0}},
    {.name = "GentleCorneringWhileBrakingAddsAsVectors",
     .forwardSlip = -0.06f,
     .slipAngle = 0.08f,
     .wanted = {-600, -800},
     .expected = {-600, -800}},
    {.name = "HardBrakingInATurnSlidesAlongTheSlip",
     .forwardSlip = -0.4f,
     .slipAngle = 0.3f,
     .wanted = {-550, -700},
     .expected = {-0.8f * 500, -0.6f * 500}},
    {.name = "ALockedWheelHasLittleLeftAcross",
     .forwardSlip = -1,
     .slipAngle = 0.05f,
     .wanted = {-500, -500},
     .expected = {-500 * 0.99875f, -500 * 0.04994f}},
    {.name = "NeverMoreThanWantedInADirection",
     .forwardSlip = -0.4f,
     .slipAngle = 0.3f,
     .wanted = {-550, -100},
     .expected = {-400, -100}},
};

TEST_P(TyreForces, FitTheFrictionEllipse) {
    const CombinedCase& k = GetParam();
    const TyreForce f =
        combineTyreForces(testTyre, testTyre, k.forwardSlip, k.slipAngle, 1000, k.wanted);
    EXPECT_NEAR(f.forward, k.expected.forward, 1);
    EXPECT_NEAR(f.sideways, k.expected.sideways, 1);
    EXPECT_LE(std::hypot(f.forward, f.sideways), 1000 + 1e-3f) << "never past the peak";
}

INSTANTIATE_TEST_SUITE_P(WheelFrictionCurve, TyreForces, testing::ValuesIn(combinedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
