/*
 * Checks the scalar helpers of mathf: wrapping, angles, rounding, interpolation, smooth damping,
 * noise and the gamma curve. Tables hold the cases for wrapping, angle differences, rounding and
 * damping, and single tests cover the rest. The damping tests feed each result back in as the next
 * current value together with the same velocity variable, so they check whole motions and not
 * single steps. Edge values get most of the attention: negative input, empty ranges, zero time and
 * results that land exactly on a range limit.
 */
#include "platform/engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vyr {
namespace {

struct WrapCase {
    float t;
    float length;
    float repeated;
    float pingPonged;
};

// For t = 4 and length 3, repeat gives 4 - 3 = 1, while pingPong is on its way back from 3 and
// gives 2. For t = -4, repeat adds 3 twice and gives 2. Length 0 gives 0 instead of a division by
// zero.
const WrapCase wrapCases[] = {
    {.t = 0, .length = 3, .repeated = 0, .pingPonged = 0},
    {.t = 1, .length = 3, .repeated = 1, .pingPonged = 1},
    {.t = 4, .length = 3, .repeated = 1, .pingPonged = 2},
    {.t = 7, .length = 3, .repeated = 1, .pingPonged = 1},
    {.t = -1, .length = 3, .repeated = 2, .pingPonged = 1},
    {.t = -3, .length = 3, .repeated = 0, .pingPonged = 3},
    {.t = -4, .length = 3, .repeated = 2, .pingPonged = 2},
    {.t = -0.5f, .length = 1, .repeated = 0.5f, .pingPonged = 0.5f},
    {.t = 2.5f, .length = 0, .repeated = 0, .pingPonged = 0},
};

class MathfWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(MathfWrap, RepeatAndPingPongHandleNegativeTime) {
    const WrapCase& c = GetParam();
    EXPECT_NEAR(mathf::repeat(c.t, c.length), c.repeated, 1e-5);
    EXPECT_NEAR(mathf::pingPong(c.t, c.length), c.pingPonged, 1e-5);
}

// These rows have no name, so googletest numbers the tests by row index.
INSTANTIATE_TEST_SUITE_P(Table, MathfWrap, testing::ValuesIn(wrapCases));

TEST(Mathf, RepeatStaysBelowTheLengthWhenRoundingWouldReachIt) {
    // Adding 360 to -1e-9 rounds to exactly 360 in a float, because neighbouring floats there are
    // about 3e-5 apart. The result must still be below the length.
    const float r = mathf::repeat(-1e-9f, 360);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 360);
}

struct DeltaAngleCase {
    float current;
    float target;
    float expected;
};

// The difference is brought into the range by whole turns: from 350 to 10 is -340, plus 360 makes
// 20. A half turn could have either sign and is reported as +180 whichever way it was asked for.
const DeltaAngleCase deltaAngleCases[] = {
    {.current = 0, .target = 90, .expected = 90},
    {.current = 10, .target = -10, .expected = -20},
    {.current = 350, .target = 10, .expected = 20},
    {.current = 10, .target = 350, .expected = -20},
    {.current = -170, .target = 170, .expected = -20},
    {.current = 0, .target = 180, .expected = 180},
    {.current = 0, .target = -180, .expected = 180},
    {.current = 180, .target = 0, .expected = 180},
    {.current = 0, .target = 540, .expected = 180},
    {.current = 0, .target = -190, .expected = 170},
    {.current = -720, .target = 45, .expected = 45},
};

class MathfDeltaAngle : public testing::TestWithParam<DeltaAngleCase> {};

TEST_P(MathfDeltaAngle, IsTheShortestTurnInMinus180To180) {
    const DeltaAngleCase& c = GetParam();
    const float d = mathf::deltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4);
    // The range is open at -180 and closed at 180, so each turn has one representation.
    EXPECT_GT(d, -180);
    EXPECT_LE(d, 180);
}

INSTANTIATE_TEST_SUITE_P(Table, MathfDeltaAngle, testing::ValuesIn(deltaAngleCases));

TEST(Mathf, AngleHelpersTurnTheShortWay) {
    // The midpoint may come out as 360 or 0. Comparing through deltaAngle accepts both.
    EXPECT_NEAR(mathf::deltaAngle(0, mathf::lerpAngle(350, 10, 0.5f)), 0, 1e-4);
    // t is clamped to 1, and the result is start plus turn, 350 + 20, without being wrapped back
    // below 360.
    EXPECT_NEAR(mathf::lerpAngle(350, 10, 2), 370, 1e-4);
    EXPECT_NEAR(mathf::moveTowardsAngle(350, 10, 5), 355, 1e-4);
    EXPECT_NEAR(mathf::deltaAngle(10, mathf::moveTowardsAngle(350, 10, 50)), 0, 1e-4);
    // The short way from 10 to 350 goes down through 0, so a step of 5 leads to 5.
    EXPECT_NEAR(mathf::moveTowardsAngle(10, 350, 5), 5, 1e-4);
}

struct RoundCase {
    float v;
    int rounded;
    int floored;
    int ceiled;
};

// Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and the negative values
// mirror that. Floor goes down and ceil goes up for negative values too, so neither simply cuts
// off the fraction.
const RoundCase roundCases[] = {
    {.v = 0.5f, .rounded = 0, .floored = 0, .ceiled = 1},
    {.v = 1.5f, .rounded = 2, .floored = 1, .ceiled = 2},
    {.v = 2.5f, .rounded = 2, .floored = 2, .ceiled = 3},
    {.v = -0.5f, .rounded = 0, .floored = -1, .ceiled = 0},
    {.v = -1.5f, .rounded = -2, .floored = -2, .ceiled = -1},
    {.v = -2.5f, .rounded = -2, .floored = -3, .ceiled = -2},
    {.v = 2.4f, .rounded = 2, .floored = 2, .ceiled = 3},
    {.v = 2.6f, .rounded = 3, .floored = 2, .ceiled = 3},
    {.v = -2.6f, .rounded = -3, .floored = -3, .ceiled = -2},
    {.v = 3.0f, .rounded = 3, .floored = 3, .ceiled = 3},
};

class MathfRound : public testing::TestWithParam<RoundCase> {};

TEST_P(MathfRound, RoundsHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(mathf::roundToInt(c.v), c.rounded);
    EXPECT_EQ(mathf::floorToInt(c.v), c.floored);
    EXPECT_EQ(mathf::ceilToInt(c.v), c.ceiled);
}

INSTANTIATE_TEST_SUITE_P(Table, MathfRound, testing::ValuesIn(roundCases));

TEST(Mathf, ClampAndInterpolation) {
    EXPECT_EQ(mathf::clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(mathf::clamp(-5, 0, 3), 0);
    EXPECT_EQ(mathf::clamp01(0.25f), 0.25f);
    EXPECT_EQ(mathf::lerp(10, 20, 1.5f), 20);
    EXPECT_EQ(mathf::lerp(10, 20, -1), 10);
    EXPECT_EQ(mathf::lerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_EQ(mathf::inverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(mathf::inverseLerp(10, 20, 30), 1);
    // An empty range would divide by zero; the answer is 0 wherever the value lies.
    EXPECT_EQ(mathf::inverseLerp(5, 5, 7), 0);
    EXPECT_EQ(mathf::moveTowards(0, 10, 3), 3);
    EXPECT_EQ(mathf::moveTowards(0, -10, 3), -3);
    EXPECT_EQ(mathf::moveTowards(9, 10, 3), 10);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(mathf::sign(0), 1);
    EXPECT_EQ(mathf::sign(-0.0f), 1);
    EXPECT_EQ(mathf::sign(-3), -1);
}

TEST(Mathf, SmoothStepEasesBetweenTheEnds) {
    EXPECT_EQ(mathf::smoothStep(10, 20, 0), 10);
    EXPECT_EQ(mathf::smoothStep(10, 20, 1), 20);
    EXPECT_EQ(mathf::smoothStep(10, 20, 0.5f), 15);
    // The usual cubic 3t^2 - 2t^3 gives 10.28 at 0.1, whereas a straight line would give 11. This
    // tells easing from plain lerp.
    EXPECT_LT(mathf::smoothStep(10, 20, 0.1f), 11);
    EXPECT_EQ(mathf::smoothStep(10, 20, 5), 20);
}

TEST(Mathf, ApproximatelyToleratesRoundingOnly) {
    EXPECT_TRUE(mathf::approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 is accepted at a million, while 0.001 is too much
    // at 1.
    EXPECT_TRUE(mathf::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
    EXPECT_FALSE(mathf::approximately(0.0f, 1e-4f));
}

struct SpringCase {
    const char* name;
    float from;
    float to;
    float smoothTime;
    float deltaTime;
};

const SpringCase springCases[] = {
    {.name = "upwardsAtSixtyHertz",
     .from = 0,
     .to = 10,
     .smoothTime = 0.3f,
     .deltaTime = 1.0f / 60},
    {.name = "downwards", .from = 5, .to = -3, .smoothTime = 0.5f, .deltaTime = 1.0f / 30},
    {.name = "stepLongerThanSmoothTime", .from = 0, .to = 1, .smoothTime = 0.05f, .deltaTime = 1},
    {.name = "zeroSmoothTime", .from = 0, .to = 1, .smoothTime = 0, .deltaTime = 1.0f / 60},
};

class MathfSmoothDamp : public testing::TestWithParam<SpringCase> {};

TEST_P(MathfSmoothDamp, NeverOvershootsAndArrives) {
    const SpringCase& c = GetParam();
    float current = c.from;
    float velocity = 0;
    // Multiplying by the direction lets the same two inequalities serve rising and falling motion.
    // For 5 to -3, it turns current >= -3 into a value of at most 0.
    const float direction = c.to > c.from ? 1.0f : -1.0f;
    for (int i = 0; i < 1000; ++i) {
        const float before = current;
        current =
            mathf::smoothDamp(current, c.to, velocity, c.smoothTime, mathf::Infinity, c.deltaTime);
        // There is no tolerance here: passing the target by even one rounding step fails.
        ASSERT_LE((current - c.to) * direction, 0) << "overshot at step " << i;
        ASSERT_GE((current - before) * direction, 0) << "moved backwards at step " << i;
    }
    EXPECT_NEAR(current, c.to, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, MathfSmoothDamp, testing::ValuesIn(springCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathfSmoothDamp, SettlesAboutAsFastAsTheSmoothTimeSays) {
    float current = 0;
    float velocity = 0;
    // 60 steps of 1/60 s make one second, which is four smooth times of 0.25 s.
    for (int i = 0; i < 60; ++i)
        current = mathf::smoothDamp(current, 1, velocity, 0.25f, mathf::Infinity, 1.0f / 60);
    // After four smooth times a critically damped spring has covered well over 90 percent.
    EXPECT_GT(current, 0.9f);
    // The upper bound rules out a version that simply jumps to the target, which would satisfy the
    // lower bound as well.
    EXPECT_LT(current, 1.0f);
}

TEST(MathfSmoothDamp, MaxSpeedCapsTheSpeed) {
    float velocity = 0;
    float current = 0;
    for (int i = 0; i < 10; ++i) {
        const float next = mathf::smoothDamp(current, 1000, velocity, 0.1f, 5, 0.1f);
        // 5 units per second for 0.1 s allows 0.5 per step, plus a little for rounding.
        EXPECT_LE(next - current, 5 * 0.1f + 1e-4f);
        current = next;
    }
}

TEST(MathfSmoothDamp, NoTimeMeansNoMovement) {
    // Starts with speed, so a step of zero length that still applied the velocity would show.
    float velocity = 3;
    EXPECT_EQ(mathf::smoothDamp(2, 10, velocity, 0.3f, mathf::Infinity, 0), 2);
}

TEST(MathfSmoothDamp, AngleVersionTurnsThroughZero) {
    float current = 350;
    float velocity = 0;
    for (int i = 0; i < 600; ++i) {
        current = mathf::smoothDampAngle(current, 10, velocity, 0.2f, mathf::Infinity, 1.0f / 60);
        // The short way from 350 to 10 runs upwards to 370, so the angle must not fall below its
        // start.
        ASSERT_GE(current, 350 - 1e-3f) << "went the long way at step " << i;
    }
    EXPECT_NEAR(mathf::deltaAngle(current, 10), 0, 1e-3);
}

TEST(MathfPerlinNoise, StaysInRangeAndIsSmooth) {
    // The bounds start at the wrong ends of the range, so the first sample replaces both.
    float lo = 1;
    float hi = 0;
    for (int i = -200; i < 200; ++i)
        for (int j = -20; j < 20; ++j) {
            const float x = i * 0.173f;
            const float y = j * 0.291f;
            const float n = mathf::perlinNoise(x, y);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 1);
            // A small step in x may change the value just a little, also across cell borders,
            // where badly joined cells would show a jump.
            EXPECT_NEAR(mathf::perlinNoise(x + 1e-3f, y), n, 1e-2) << x << ", " << y;
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    // Without these two checks a constant 0.5 would pass the test.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(MathfPerlinNoise, IsRepeatableAndVariesBetweenCells) {
    EXPECT_EQ(mathf::perlinNoise(3.3f, -7.1f), mathf::perlinNoise(3.3f, -7.1f));
    EXPECT_NE(mathf::perlinNoise(3.3f, -7.1f), mathf::perlinNoise(13.3f, -7.1f));
    // Gradient noise is zero at whole-number coordinates, which lands in the middle of the 0 to 1
    // range.
    EXPECT_NEAR(mathf::perlinNoise(5, 9), 0.5f, 1e-6);
    // 3e9 does not fit into a 32-bit int, so finding the cell must cope with coordinates of that
    // size.
    const float huge = mathf::perlinNoise(3e9f, -3e9f);
    EXPECT_GE(huge, 0);
    EXPECT_LE(huge, 1);
}

TEST(Mathf, GammaCurveRoundTrips) {
    EXPECT_EQ(mathf::gammaToLinear(0), 0);
    EXPECT_NEAR(mathf::gammaToLinear(1), 1, 1e-6);
    // The sRGB curve gives 0.2140 here; a plain power of 2.2 would give about 0.2176 and fail.
    EXPECT_NEAR(mathf::gammaToLinear(0.5f), 0.2140f, 1e-4);
    // 0.01 lies on the straight part of the sRGB curve near black, the others on its power part,
    // so both branches are inverted.
    for (float v : {0.01f, 0.2f, 0.5f, 0.9f})
        EXPECT_NEAR(mathf::linearToGamma(mathf::gammaToLinear(v)), v, 1e-5);
}

} // namespace
} // namespace vyr
