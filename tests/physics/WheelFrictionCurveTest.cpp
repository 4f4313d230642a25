/*
 * Checks how slip becomes grip on a friction curve, and how that curve passes to and from scene
 * JSON. A table of slips runs against the default forward curve, and a separate case removes the
 * fall-off range. The JSON tests fetch the codec through CodecOf and read into a copy of a default
 * curve, which shows that a good read merges into its target and a refused one leaves it as it
 * was.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include "platform/engine/FieldCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    const WheelFrictionCurve curve = defaultForwardFriction;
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
    // 0.5 is exact in binary, so comparing the JSON number with a float needs no tolerance. The
    // input never named asymptoteSlip, so finding it here shows that writing includes values left
    // at their defaults.
    EXPECT_EQ(written["stiffness"], 0.5f);
    EXPECT_EQ(written["asymptoteSlip"], 0.5f);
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

} // namespace
} // namespace vyr
