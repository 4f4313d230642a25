// The input chain's pure curves: the exponent curve about the neutral and the stick gain with its
// speed attenuation.
#include "flight/GAircraft.h"

#include <gtest/gtest.h>

namespace vyr {
namespace {

struct PowCase {
    const char* name;
    float input;
    float exponent;
    float expected;
};

const PowCase powCases[] = {
    {.name = "neutral stays neutral", .input = 0.5f, .exponent = 2, .expected = 0.5f},
    {.name = "full deflection stays full", .input = 1, .exponent = 2, .expected = 1},
    {.name = "zero stays zero", .input = 0, .exponent = 2, .expected = 0},
    {.name = "half way up is softened", .input = 0.75f, .exponent = 2, .expected = 0.625f},
    {.name = "half way down mirrors it", .input = 0.25f, .exponent = 2, .expected = 0.375f},
    {.name = "exponent one is linear", .input = 0.8f, .exponent = 1, .expected = 0.8f},
};

class ExponentCurve : public ::testing::TestWithParam<PowCase> {};

TEST_P(ExponentCurve, MapsTheInputAboutTheNeutral) {
    const PowCase& c = GetParam();
    EXPECT_NEAR(GAircraft::ProcessInputAxisPow(c.input, c.exponent), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Curves, ExponentCurve, ::testing::ValuesIn(powCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces of the readable case name are replaced.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// One speed and gain with the share of the stick's deflection that should be left after both are
// applied.
struct GainCase {
    const char* name;
    float speed;
    float gain;
    float expectedFactor; // of the deflection
    float tolerance;
};

// The attenuation is about 0.98 at 100 m/s, 0.60 at 500 m/s and floors at 0.25.
const GainCase gainCases[] = {
    {.name = "at rest the gain alone scales",
     .speed = 0,
     .gain = 1,
     .expectedFactor = 1,
     .tolerance = 1e-5f},
    {.name = "at 100 m/s barely softer",
     .speed = 100,
     .gain = 1,
     .expectedFactor = 0.98f,
     .tolerance = 0.005f},
    {.name = "at 500 m/s clearly softer",
     .speed = 500,
     .gain = 1,
     .expectedFactor = 0.60f,
     .tolerance = 0.01f},
    {.name = "at 2000 m/s at the floor",
     .speed = 2000,
     .gain = 1,
     .expectedFactor = 0.25f,
     .tolerance = 1e-5f},
    {.name = "half gain halves the deflection",
     .speed = 0,
     .gain = 0.5f,
     .expectedFactor = 0.5f,
     .tolerance = 1e-5f},
};

class StickGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(StickGain, ScalesTheDeflectionAboutTheNeutral) {
    const GainCase& c = GetParam();
    // The gain depends only on the aircraft's own fields, so a bare object without a world is
    // enough.
    GAircraft a;
    a.speed = c.speed;
    a.inputSensivity = c.gain;
    const float out = a.ProcessInputSensivity(1.0f, GAircraft::TSensivityChannel::none);
    // Full stick is a deflection of 0.5 from the neutral. Dividing by that 0.5 leaves the factor
    // alone: at 500 m/s the output is about 0.80, and 0.30 / 0.5 gives 0.60.
    EXPECT_NEAR((out - 0.5f) / 0.5f, c.expectedFactor, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StickGain, ::testing::ValuesIn(gainCases), [](const auto& info) {
    std::string n = info.param.name;
    // The case names hold spaces and slashes here, which are not allowed in a test name. The cast
    // to unsigned char matters because isalnum is undefined for negative char values.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(StickGain, UsesTheChannelsOwnSpeedCoefficient) {
    GAircraft a;
    a.speed = 500;
    a.inputElevator().sensivityCoefficientSpeed = 1; // same base as none
    a.inputRudder().sensivityCoefficientSpeed = 1.00001f;
    const float elevator = a.ProcessInputSensivity(1, GAircraft::TSensivityChannel::elevator);
    const float none = a.ProcessInputSensivity(1, GAircraft::TSensivityChannel::none);
    const float rudder = a.ProcessInputSensivity(1, GAircraft::TSensivityChannel::rudder);
    EXPECT_FLOAT_EQ(elevator, none);
    EXPECT_LT(rudder, none);
}

} // namespace
} // namespace vyr
