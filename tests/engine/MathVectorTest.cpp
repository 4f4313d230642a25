#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "support/Near.h"

#include <gtest/gtest.h>

namespace vyr {
namespace {

using test::near;

// Swapping the operands flips the sign, so up x right gives back where right x up gives forward.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector3, ArithmeticAndIndexing) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ((v + Vector3{1, 1, 1}), (Vector3{2, 3, 4}));
    EXPECT_EQ((v - Vector3{1, 1, 1}), (Vector3{0, 1, 2}));
    EXPECT_EQ(-v, (Vector3{-1, -2, -3}));
    EXPECT_EQ(2 * v, v * 2);
    EXPECT_EQ(v / 2, (Vector3{0.5f, 1, 1.5f}));
    EXPECT_EQ((Vector3::scale(v, {2, 0, -1})), (Vector3{2, 0, -3}));
    // Equality is tight enough to tell 3 from 3.0001.
    EXPECT_NE(v, (Vector3{1, 2, 3.0001f}));
    // Indexing gives a writable reference: v becomes (1, 2, 7), which sums to 10.
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 10);
    EXPECT_EQ((Vector3::min({1, 5, -2}, {3, 0, -1})), (Vector3{1, 0, -2}));
    EXPECT_EQ((Vector3::max({1, 5, -2}, {3, 0, -1})), (Vector3{3, 5, -1}));
}

TEST(Vector3, ConvertsToAndFromVector2Explicitly) {
    EXPECT_EQ((Vector3{1, 2, 3}.xy()), (Vector2{1, 2}));
    EXPECT_EQ((Vector3::fromXY({1, 2})), (Vector3{1, 2, 0}));
    EXPECT_EQ((Vector3::fromXY({1, 2}, 5)), (Vector3{1, 2, 5}));
    EXPECT_EQ((Vector4::fromXYZ({1, 2, 3}, 1).xyz()), (Vector3{1, 2, 3}));
}

TEST(Vector3, NormalizeTurnsTinyVectorsIntoZero) {
    EXPECT_TRUE(near(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}, 1e-5f));
    // A length of 1e-6 is treated as no direction at all. Dividing by it would blow rounding noise
    // up into a unit vector.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}.normalized()), Vector3::zero());
    Vector3 v{0, -5, 0};
    v.normalize();
    EXPECT_EQ(v, Vector3::down());
}

// One pair of vectors with its plain angle and its angle signed about the up axis, where turning
// from forward to right is positive.
struct AngleCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    float unsignedDegrees;
    float signedAboutUp;
};

// Opposite vectors have a zero cross product and so no natural sign; the expected answer is +180.
// A zero vector has no direction and yields 0 instead of a NaN.
const AngleCase angleCases[] = {
    {.name = "forwardToRight",
     .from = Vector3::forward(),
     .to = Vector3::right(),
     .unsignedDegrees = 90,
     .signedAboutUp = 90},
    {.name = "forwardToLeft",
     .from = Vector3::forward(),
     .to = Vector3::left(),
     .unsignedDegrees = 90,
     .signedAboutUp = -90},
    {.name = "diagonal",
     .from = {0, 0, 2},
     .to = {1, 0, 1},
     .unsignedDegrees = 45,
     .signedAboutUp = 45},
    {.name = "opposite",
     .from = Vector3::forward(),
     .to = Vector3::back(),
     .unsignedDegrees = 180,
     .signedAboutUp = 180},
    {.name = "parallel",
     .from = {1, 1, 1},
     .to = {2, 2, 2},
     .unsignedDegrees = 0,
     .signedAboutUp = 0},
    {.name = "zeroVector",
     .from = Vector3::zero(),
     .to = Vector3::up(),
     .unsignedDegrees = 0,
     .signedAboutUp = 0},
};

class Vector3Angle : public testing::TestWithParam<AngleCase> {};

TEST_P(Vector3Angle, MeasuresDegreesWithTheSignOfTheTurn) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(Vector3::angle(c.from, c.to), c.unsignedDegrees, 1e-3);
    EXPECT_NEAR(Vector3::signedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, Vector3Angle, testing::ValuesIn(angleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vector3, ProjectsAndReflects) {
    // The axis has length 2, which must cancel out: dot 8 divided by squared length 4, times the
    // axis, gives (0, 4, 0).
    EXPECT_TRUE(near(Vector3::project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}, 1e-5f));
    EXPECT_TRUE(near(Vector3::projectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}, 1e-5f));
    // A zero axis would mean dividing by a squared length of 0; the result is the zero vector
    // instead.
    EXPECT_EQ((Vector3::project({3, 4, 5}, Vector3::zero())), Vector3::zero());
    // The normal part is turned round: the dot product is -1, so twice the normal is added and y
    // goes from -1 to 1.
    EXPECT_TRUE(near(Vector3::reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}, 1e-5f));
}

TEST(Vector3, MoveTowardsStopsAtTheTarget) {
    EXPECT_TRUE(near(Vector3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, 1e-5f));
    // The target is 1 away and the step is 3, so the result is the target itself, not a point
    // beyond it.
    EXPECT_EQ((Vector3::moveTowards({0, 0, 0}, {1, 0, 0}, 3)), (Vector3{1, 0, 0}));
    // With no distance left there is no direction to normalize, and the target has to come back
    // unchanged.
    EXPECT_EQ((Vector3::moveTowards({1, 2, 3}, {1, 2, 3}, 3)), (Vector3{1, 2, 3}));
}

TEST(Vector3, ClampMagnitudeKeepsDirection) {
    EXPECT_TRUE(near(Vector3::clampMagnitude({0, 0, 10}, 2), {0, 0, 2}, 1e-5f));
    EXPECT_EQ((Vector3::clampMagnitude({0, 1, 0}, 2)), (Vector3{0, 1, 0}));
}

TEST(Vector3, LerpClampsButUnclampedExtrapolates) {
    EXPECT_EQ((Vector3::lerp({0, 0, 0}, {10, 20, 30}, 0.5f)), (Vector3{5, 10, 15}));
    EXPECT_EQ((Vector3::lerp({0, 0, 0}, {10, 20, 30}, 2)), (Vector3{10, 20, 30}));
    EXPECT_EQ((Vector3::lerpUnclamped({0, 0, 0}, {10, 20, 30}, -1)), (Vector3{-10, -20, -30}));
}

TEST(Vector3Slerp, FollowsTheArcAndBlendsLength) {
    // Direction and length blend separately: halfway along the 90 degree arc is 45 degrees, and
    // halfway from length 1 to length 3 is 2.
    EXPECT_TRUE(near(Vector3::slerp(Vector3::forward(), Vector3::right() * 3, 0.5f),
                     Vector3{1, 0, 1}.normalized() * 2, 1e-5f));
    EXPECT_TRUE(
        near(Vector3::slerp(Vector3::forward(), Vector3::right(), 2), Vector3::right(), 1e-5f));
}

// Infinitely many arcs join opposite vectors, so the test fixes just what holds for each of them:
// the midpoint keeps length 1 and is perpendicular to the start.
TEST(Vector3Slerp, OppositeVectorsStillTurnAlongSomeArc) {
    const Vector3 mid = Vector3::slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(mid.magnitude(), 1, 1e-5);
    EXPECT_NEAR(Vector3::dot(mid, Vector3::forward()), 0, 1e-5);
}

TEST(Vector3RotateTowards, TurnsByRadiansAndResizesByMetres) {
    // The turn limit of PI / 4 is half of the 90 degrees needed, and the length may change by 1,
    // from 1 to 2 on its way to 4.
    const Vector3 r =
        Vector3::rotateTowards(Vector3::forward(), Vector3::right() * 4, mathf::PI / 4, 1);
    EXPECT_TRUE(near(r, Vector3{1, 0, 1}.normalized() * 2, 1e-5f));
    EXPECT_TRUE(near(Vector3::rotateTowards(Vector3::forward(), Vector3::right() * 4, 10, 10),
                     Vector3::right() * 4, 1e-5f));
    // A zero start has no direction to turn from, so the result takes the target's direction at
    // once and grows by the allowed length of 1.
    EXPECT_TRUE(near(Vector3::rotateTowards(Vector3::zero(), Vector3::right() * 4, 1, 1),
                     Vector3::right(), 1e-5f));
}

TEST(Vector3, OrthoNormalizeBuildsAUnitFrame) {
    Vector3 normal{0, 3, 0};
    Vector3 tangent{1, 1, 0};
    Vector3 binormal{0, 5, 5};
    // The order of the arguments matters: normal keeps its direction, tangent loses its part along
    // normal, and binormal loses its parts along both. So (0, 5, 5) loses its y part and becomes
    // forward.
    Vector3::orthoNormalize(normal, tangent, binormal);
    EXPECT_TRUE(near(normal, Vector3::up(), 1e-5f));
    EXPECT_TRUE(near(tangent, Vector3::right(), 1e-5f));
    EXPECT_TRUE(near(binormal, Vector3::forward(), 1e-5f));

    Vector3 n2 = Vector3::up();
    Vector3 parallel{0, 2, 0};
    // A tangent parallel to the normal has nothing left once that part is removed, so a
    // perpendicular unit vector must take its place. Which one is left open.
    Vector3::orthoNormalize(n2, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1, 1e-5);
    EXPECT_NEAR(Vector3::dot(parallel, n2), 0, 1e-5);
}

struct DampCase {
    const char* name;
    float smoothTime;
    float deltaTime;
};

// The second row steps by five smooth times at once, and the last has no smooth time to divide by;
// both could make a naive spring overshoot or yield NaN.
const DampCase dampCases[] = {
    {.name = "smallSteps", .smoothTime = 0.3f, .deltaTime = 1.0f / 60},
    {.name = "stepsLongerThanTheSmoothTime", .smoothTime = 0.1f, .deltaTime = 0.5f},
    {.name = "zeroSmoothTime", .smoothTime = 0.0f, .deltaTime = 1.0f / 30},
};

class Vector3SmoothDamp : public testing::TestWithParam<DampCase> {};

TEST_P(Vector3SmoothDamp, ApproachesWithoutOvershootAndArrives) {
    const DampCase& c = GetParam();
    const Vector3 target{10, -4, 2};
    Vector3 current{0, 0, 0};
    // One velocity variable serves the whole loop, so that the motion carries on from step to
    // step.
    Vector3 velocity;
    float previous = Vector3::distance(current, target);
    for (int i = 0; i < 2000; ++i) {
        current = Vector3::smoothDamp(current, target, velocity, c.smoothTime, mathf::Infinity,
                                      c.deltaTime);
        const float d = Vector3::distance(current, target);
        ASSERT_LE(d, previous + 1e-5f) << "step " << i;
        // The path starts at the origin, so target is also the direction of travel, and a negative
        // dot product means current has gone past it.
        ASSERT_GE(Vector3::dot(target - current, target), -1e-4f) << "passed the target";
        previous = d;
    }
    EXPECT_TRUE(near(current, target, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Table, Vector3SmoothDamp, testing::ValuesIn(dampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This suite may share its name with the parameterized one because googletest registers that one
// under the prefix Table.
TEST(Vector3SmoothDamp, MaxSpeedLimitsTheStep) {
    Vector3 velocity;
    const Vector3 next = Vector3::smoothDamp({0, 0, 0}, {100, 0, 0}, velocity, 0.5f, 2, 0.1f);
    // At most 2 units per second for 0.1 seconds is 0.2 units, however far away the target lies.
    EXPECT_LE(next.magnitude(), 2 * 0.1f + 1e-5f);
    EXPECT_GT(next.x, 0);
}

TEST(Vector2, SignedAngleIsCounterClockwise) {
    // In 2D a positive angle turns from right to up.
    EXPECT_NEAR(Vector2::signedAngle(Vector2::right(), Vector2::up()), 90, 1e-4);
    EXPECT_NEAR(Vector2::signedAngle(Vector2::right(), Vector2::down()), -90, 1e-4);
    EXPECT_NEAR((Vector2::angle(Vector2::right(), {-1, 1})), 135, 1e-3);
    EXPECT_EQ(Vector2::angle(Vector2::zero(), Vector2::up()), 0);
    EXPECT_EQ(Vector2::perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector2, LengthsAndInterpolation) {
    EXPECT_EQ((Vector2{3, 4}.magnitude()), 5);
    EXPECT_EQ((Vector2{3, 4}.sqrMagnitude()), 25);
    EXPECT_EQ((Vector2{1e-6f, 0}.normalized()), Vector2::zero());
    EXPECT_EQ((Vector2::distance({1, 1}, {4, 5})), 5);
    EXPECT_EQ((Vector2::dot({1, 2}, {3, 4})), 11);
    // The clamped form stops at the end for 1.5, while the unclamped one carries on to 1.5 * (2,
    // 4) = (3, 6).
    EXPECT_EQ((Vector2::lerp({0, 0}, {2, 4}, 1.5f)), (Vector2{2, 4}));
    EXPECT_EQ((Vector2::lerpUnclamped({0, 0}, {2, 4}, 1.5f)), (Vector2{3, 6}));
    EXPECT_TRUE(near(Vector2::moveTowards({0, 0}, {0, 10}, 4), {0, 4}, 1e-5f));
    EXPECT_EQ((Vector2::moveTowards({0, 0}, {0, 1}, 4)), (Vector2{0, 1}));
    EXPECT_TRUE(near(Vector2::clampMagnitude({10, 0}, 3), {3, 0}, 1e-5f));
    EXPECT_EQ((Vector2::scale({1, 2}, {3, 4})), (Vector2{3, 8}));
    EXPECT_EQ((Vector2::min({1, 4}, {3, 2})), (Vector2{1, 2}));
    EXPECT_EQ((Vector2::max({1, 4}, {3, 2})), (Vector2{3, 4}));
}

TEST(Vector4, ArithmeticAndDot) {
    const Vector4 a{1, 2, 3, 4};
    EXPECT_EQ((Vector4::dot(a, {1, 1, 1, 1})), 10);
    EXPECT_EQ(a + a, a * 2);
    EXPECT_EQ(a - a, (Vector4{}));
    EXPECT_EQ(-a / 2, (Vector4{-0.5f, -1, -1.5f, -2}));
    EXPECT_EQ(a[3], 4);
}

} // namespace
} // namespace vyr
