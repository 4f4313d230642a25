/*
 * Checks the Random generator by exact output, by forced extreme draws and by the statistical
 * shape of thousands of draws. The extreme cases need no search for a rare seed: stateProducing()
 * runs the output scrambler backwards, and setState() then makes the next draw a chosen 32-bit
 * value. Drawing advances the state, so it is set again before every forced draw. The statistical
 * tests use fixed seeds and so repeat the same samples each run, but a change in how many draws a
 * method consumes gives them new samples to fit within the tolerances.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace vyr {
namespace {

struct ReferenceCase {
    uint64_t seed;
    // Consecutive outputs from a freshly seeded generator, compared in order, so one extra draw
    // during seeding would fail every row.
    uint32_t first[5];
};

// xoshiro128** seeded through splitmix64, worked out independently of the engine's code: these
// pin the sequence every platform and every save file relies on.
const ReferenceCase referenceCases[] = {
    {.seed = 1, .first = {0x650941ba, 0x54d30301, 0x25d2f321, 0x3fabdca9, 0x2ab8e0a6}},
    {.seed = 0, .first = {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405, 0x5c95a8da}},
    {.seed = 12345678901234567ull,
     .first = {0xd7fd9a6b, 0x01c95b2e, 0x612037e7, 0xb26edbe2, 0x507103ec}},
};

class RandomReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(RandomReference, ProducesTheSameNumbersOnEveryPlatform) {
    const ReferenceCase& c = GetParam();
    Random random(c.seed);
    for (uint32_t expected : c.first)
        EXPECT_EQ(random.nextU32(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RandomReference, testing::ValuesIn(referenceCases));

TEST(Random, DefaultsToSeedOne) {
    Random defaulted;
    Random one(1);
    EXPECT_EQ(defaulted.nextU32(), one.nextU32());
}

// The eight draws move the state on, so the replay matches only if seed() replaces all of it.
TEST(Random, ReseedingRestartsTheSequence) {
    Random random(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(random.nextU32());
    random.seed(42);
    for (uint32_t v : first)
        EXPECT_EQ(random.nextU32(), v);
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
    Random a(42);
    Random b(43);
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += a.nextU32() == b.nextU32();
    // Two unrelated sequences agree at a given position about once in 2^32 draws, so even one
    // match in 100 would be unusual.
    EXPECT_LT(same, 3);
}

TEST(Random, SavedStateResumesTheSequence) {
    Random random(7);
    random.nextU32();
    // Saved after one draw, so the test covers a state in mid-sequence rather than one that
    // seeding alone could recreate.
    const Random::State saved = random.state();
    const float a = random.value();
    const int b = random.range(0, 1000);
    const Vector3 c = random.insideUnitSphere();

    // The unrelated seed ensures that matching results can come only from the restored state. The
    // calls below must keep the order used above, as each starts from where the previous one left
    // the state.
    Random other(999);
    other.setState(saved);
    EXPECT_EQ(other.state(), saved);
    EXPECT_EQ(other.value(), a);
    EXPECT_EQ(other.range(0, 1000), b);
    EXPECT_EQ(other.insideUnitSphere(), c);
}

// Modular inverse of an odd number, by Newton's iteration (each step doubles the correct bits).
uint32_t inverseOdd(uint32_t a) {
    // An odd number is its own inverse modulo 8, so the start has 3 correct bits and the steps
    // give 6, 12, 24 and then over 32. For a = 5 the first step gives x = -115, and 5 * -115 =
    // -575, which is 1 modulo 64.
    uint32_t x = a;
    for (int i = 0; i < 5; ++i)
        x *= 2u - a * x;
    return x;
}

// A state whose next nextU32() returns output: the scrambler reads only the second word.
Random::State stateProducing(uint32_t output) {
    // The scrambler computes rotl(word * 5, 7) * 9, so the steps are undone last to first: divide
    // by 9, rotate right by 7, divide by 5. For output 9, unscaled is 1 and unrotated is 1 << 25;
    // going forward, rotating that left by 7 gives 1 again, and times 9 gives 9.
    const uint32_t unscaled = output * inverseOdd(9);
    const uint32_t unrotated = (unscaled >> 7) | (unscaled << 25);
    // Output 0 makes the second word 0. The other words are nonzero because xoshiro never leaves
    // an all-zero state.
    return {{0x12345678u, unrotated * inverseOdd(5), 0x9abcdef0u, 0x0badf00du}};
}

// Proves the helper itself, on which the other extreme tests rest.
TEST(RandomExtremes, CraftedStatesProduceTheRequestedOutputs) {
    Random random;
    for (uint32_t output : {0u, 1u, 0x80000000u, 0xffffffffu}) {
        random.setState(stateProducing(output));
        EXPECT_EQ(random.nextU32(), output);
    }
}

// Unlike the integer overload, the float range includes its upper bound, and both ends must come
// out exactly, without rounding past them.
TEST(RandomExtremes, FloatRangeReachesBothEnds) {
    Random random;
    random.setState(stateProducing(0xffffffffu));
    EXPECT_EQ(random.range(0.1f, 0.3f), 0.3f);
    random.setState(stateProducing(0xffffffffu));
    EXPECT_EQ(random.range(-5.0f, 1e6f), 1e6f);
    random.setState(stateProducing(0));
    EXPECT_EQ(random.range(0.1f, 0.3f), 0.1f);
}

// Converting 0xffffffff to float rounds up to 2^32, so plainly dividing by 2^32 would return 1.
TEST(RandomExtremes, ValueNeverReachesOne) {
    Random random;
    random.setState(stateProducing(0xffffffffu));
    const float top = random.value();
    EXPECT_LT(top, 1.0f);
    EXPECT_GT(top, 0.9999f);
    random.setState(stateProducing(0));
    EXPECT_EQ(random.value(), 0.0f);
}

TEST(RandomExtremes, IntRangeStaysBelowTheExclusiveBound) {
    Random random;
    random.setState(stateProducing(0xffffffffu));
    EXPECT_EQ(random.range(0, 10), 9);
    random.setState(stateProducing(0xffffffffu));
    // This span is 2^32 - 1, which overflows int if computed as a signed difference.
    EXPECT_EQ(random.range(INT_MIN, INT_MAX), INT_MAX - 1);
    // A power-of-two span never rejects a draw, so the lowest output maps straight to min.
    random.setState(stateProducing(0));
    EXPECT_EQ(random.range(-3, 5), -3);
}

struct IntRangeCase {
    const char* name;
    int min;
    int maxExclusive;
};

const IntRangeCase intRangeCases[] = {
    {.name = "smallPositive", .min = 0, .maxExclusive = 3},
    {.name = "negative", .min = -5, .maxExclusive = -2},
    {.name = "single", .min = 7, .maxExclusive = 8},
    {.name = "straddlingZero", .min = -2, .maxExclusive = 3},
};

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, HitsEveryValueAndNeverTheUpperBound) {
    const IntRangeCase& c = GetParam();
    Random random(11);
    std::vector<int> counts(static_cast<size_t>(c.maxExclusive - c.min), 0);
    for (int i = 0; i < 3000; ++i) {
        const int v = random.range(c.min, c.maxExclusive);
        // The ASSERT forms leave the test at once, so an out-of-range value never becomes an index
        // into counts.
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.maxExclusive);
        ++counts[static_cast<size_t>(v - c.min)];
    }
    for (int n : counts)
        EXPECT_GT(n, 0);
}

// The lambda names each case after its row, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange, testing::ValuesIn(intRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal and reversed integer bounds both yield min, whereas the float overload accepts reversed
// bounds as the same interval.
TEST(RandomIntRange, EmptyRangesReturnMin) {
    Random random;
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(RandomIntRange, FullIntRangeStaysInBounds) {
    Random random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomIntRange, IsEvenlySpread) {
    Random random(5);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i)
        ++counts[random.range(0, 6)];
    // The standard deviation of each count is about 91, so 500 leaves more than five of them.
    for (int n : counts)
        EXPECT_NEAR(n, 10000, 500);
}

TEST(RandomFloatRange, StaysWithinTheBoundsEitherWayRound) {
    Random random(9);
    for (int i = 0; i < 5000; ++i) {
        const float v = random.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        const float w = random.range(3.0f, -2.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_EQ(random.range(4.0f, 4.0f), 4.0f);
}

TEST(RandomValue, IsInTheHalfOpenUnitIntervalWithMeanOneHalf) {
    Random random(13);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomChance, FollowsTheProbability) {
    Random random(17);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(random.chance(0));
        ASSERT_TRUE(random.chance(1));
        hits += random.chance(0.3f);
    }
    EXPECT_NEAR(hits, 3000, 200);
}

TEST(RandomGeometry, InsideUnitSphereFillsTheBall) {
    Random random(19);
    double radiusSum = 0;
    float largest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float r = random.insideUnitSphere().magnitude();
        ASSERT_LE(r, 1.0f);
        radiusSum += r;
        largest = std::fmax(largest, r);
    }
    // The mean distance from the centre of a uniformly filled ball is three quarters.
    EXPECT_NEAR(radiusSum / 20000, 0.75, 0.01);
    // About 3% of the ball's volume lies beyond radius 0.99, some 600 of these samples.
    EXPECT_GT(largest, 0.99f);
}

TEST(RandomGeometry, InsideUnitCircleFillsTheDisc) {
    Random random(23);
    double radiusSum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float r = random.insideUnitCircle().magnitude();
        ASSERT_LE(r, 1.0f);
        radiusSum += r;
    }
    // Area grows with the square of the radius, giving a mean of 2/3; picking the radius uniformly
    // would give 1/2.
    EXPECT_NEAR(radiusSum / 20000, 2.0 / 3.0, 0.01);
}

TEST(RandomGeometry, OnUnitSphereIsUnitLengthAndUnbiased) {
    Random random(29);
    Vector3 sum;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 p = random.onUnitSphere();
        ASSERT_NEAR(p.magnitude(), 1.0f, 1e-5f);
        sum += p;
    }
    // Directions without bias cancel out: the mean of 20000 unit vectors has a typical length of 1
    // / sqrt(20000), about 0.007.
    EXPECT_LT((sum / 20000).magnitude(), 0.02f);
}

TEST(RandomGeometry, RotationIsUniform) {
    Random random(31);
    Vector3 forwardSum;
    int small = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const Quaternion q = random.rotation();
        ASSERT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
        forwardSum += q * Vector3::forward();
        small += Quaternion::angle(Quaternion::identity(), q) < 90;
    }
    EXPECT_LT((forwardSum / n).magnitude(), 0.02f);
    // For uniform rotations P(angle < theta) = (theta - sin theta) / pi.
    const double expected = (mathf::PI / 2 - 1) / mathf::PI;
    EXPECT_NEAR(static_cast<double>(small) / n, expected, 0.01);
}

} // namespace
} // namespace vyr
