#include "platform/engine/math/Quaternion.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vyr {
namespace {

using test::near;
using test::sameRotation;

// The dot product of q with itself is its squared length, so {1, 2, 3, 4} gives the square root of
// 30. Used where a result must have unit length as well as turn vectors correctly.
float length(Quaternion q) {
    return std::sqrt(Quaternion::dot(q, q));
}

struct RotationCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Each expected direction is one of the axes or the input itself, so it can be worked out by hand.
// For rollAppliesBeforeYaw, roll takes up to left and yaw then takes left to forward; the other
// way round, yaw would leave up alone and roll would end at left.
const RotationCase rotationCases[] = {
    {.name = "yawRightTurnsForwardToRight",
     .euler = {0, 90, 0},
     .input = Vector3::forward(),
     .expected = Vector3::right()},
    {.name = "yawLeftTurnsForwardToLeft",
     .euler = {0, -90, 0},
     .input = Vector3::forward(),
     .expected = Vector3::left()},
    {.name = "yawHalfTurnsForwardToBack",
     .euler = {0, 180, 0},
     .input = Vector3::forward(),
     .expected = Vector3::back()},
    {.name = "yawTurnsRightToBack",
     .euler = {0, 90, 0},
     .input = Vector3::right(),
     .expected = Vector3::back()},
    {.name = "pitchDownTurnsForwardToDown",
     .euler = {90, 0, 0},
     .input = Vector3::forward(),
     .expected = Vector3::down()},
    {.name = "pitchUpTurnsForwardToUp",
     .euler = {-90, 0, 0},
     .input = Vector3::forward(),
     .expected = Vector3::up()},
    {.name = "pitchDownTurnsUpToForward",
     .euler = {90, 0, 0},
     .input = Vector3::up(),
     .expected = Vector3::forward()},
    {.name = "rollTurnsRightToUp",
     .euler = {0, 0, 90},
     .input = Vector3::right(),
     .expected = Vector3::up()},
    {.name = "rollTurnsUpToLeft",
     .euler = {0, 0, 90},
     .input = Vector3::up(),
     .expected = Vector3::left()},
    // The next three only come out right when roll applies first, then pitch, then yaw.
    {.name = "pitchAppliesBeforeYaw",
     .euler = {90, 90, 0},
     .input = Vector3::forward(),
     .expected = Vector3::down()},
    {.name = "rollAppliesBeforeYaw",
     .euler = {0, 90, 90},
     .input = Vector3::up(),
     .expected = Vector3::forward()},
    {.name = "rollAppliesBeforePitch",
     .euler = {90, 0, 90},
     .input = Vector3::right(),
     .expected = Vector3::forward()},
    {.name = "fullTurnIsIdentity", .euler = {0, 360, 0}, .input = {1, 2, 3}, .expected = {1, 2, 3}},
};

class QuaternionRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(QuaternionRotation, EulerAnglesRotateVectorsByTheGameConvention) {
    const RotationCase& c = GetParam();
    EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.input, c.expected, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, QuaternionRotation, testing::ValuesIn(rotationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Quaternion, ComposesSoTheRightFactorAppliesFirst) {
    const Quaternion yaw = Quaternion::euler(0, 90, 0);
    const Quaternion pitch = Quaternion::euler(90, 0, 0);
    EXPECT_TRUE(
        near((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward()), 1e-5f));
    // Pitch first sends forward to down, which the yaw about the vertical leaves alone. In the
    // next line yaw goes first and sends forward to right, the axis pitch turns about, so it stays
    // there.
    EXPECT_TRUE(near((yaw * pitch) * Vector3::forward(), Vector3::down(), 1e-5f));
    EXPECT_TRUE(near((pitch * yaw) * Vector3::forward(), Vector3::right(), 1e-5f));
}

TEST(Quaternion, AngleAxisMatchesEulerAboutTheWorldAxes) {
    EXPECT_TRUE(
        sameRotation(Quaternion::angleAxis(90, Vector3::up()), Quaternion::euler(0, 90, 0)));
    // The axis need not have unit length: five times right means the same as right.
    EXPECT_TRUE(sameRotation(Quaternion::angleAxis(-30, Vector3::right() * 5),
                             Quaternion::euler(-30, 0, 0)));
    EXPECT_EQ(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, ToAngleAxisRecoversTheRotation) {
    const Vector3 axis = Vector3{1, 2, -3}.normalized();
    float degrees = 0;
    Vector3 outAxis;
    Quaternion::angleAxis(70, axis).toAngleAxis(degrees, outAxis);
    EXPECT_NEAR(degrees, 70, 1e-3);
    EXPECT_TRUE(near(outAxis, axis, 1e-5f));

    // No turn has no axis of its own, so the result only has to be some unit vector.
    Quaternion::identity().toAngleAxis(degrees, outAxis);
    EXPECT_EQ(degrees, 0);
    EXPECT_NEAR(outAxis.magnitude(), 1, 1e-6);
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::euler(20, -130, 75);
    const Vector3 v{0.3f, -2, 7};
    EXPECT_TRUE(near(Quaternion::inverse(q) * (q * v), v, 1e-4f));
    EXPECT_TRUE(sameRotation(q * Quaternion::inverse(q), Quaternion::identity()));
    // Twice a unit quaternion has length 2 and stands for the same rotation, so inverse has to
    // cancel input that is not normalised too.
    const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(sameRotation(doubled * Quaternion::inverse(doubled), Quaternion::identity()));
}

struct EulerCase {
    const char* name;
    Vector3 input;
    Vector3 expected;
};

// Pitch past the vertical is read back as the equal turn from the other side: 100 becomes 180 -
// 100 = 80 with yaw and roll turned by 180. Straight up or down, yaw and roll share one axis, so
// roll is read as 0 and yaw takes both: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up.
// Elsewhere angles wrap by whole turns, so -30 gives 330 and 725 gives 5.
const EulerCase eulerCases[] = {
    {.name = "zeroStaysZero", .input = {0, 0, 0}, .expected = {0, 0, 0}},
    {.name = "plainAnglesComeBack", .input = {30, 45, 60}, .expected = {30, 45, 60}},
    {.name = "negativeAnglesWrapUp", .input = {-30, -45, -60}, .expected = {330, 315, 300}},
    {.name = "overFullTurnWrapsDown", .input = {10, 370, 725}, .expected = {10, 10, 5}},
    {.name = "yawHalfTurn", .input = {0, 180, 0}, .expected = {0, 180, 0}},
    {.name = "pitchPastVerticalFlipsYawAndRoll", .input = {100, 0, 0}, .expected = {80, 180, 180}},
    {.name = "lookingStraightDownPutsTurnInYaw", .input = {90, 30, 20}, .expected = {90, 10, 0}},
    {.name = "lookingStraightUpPutsTurnInYaw", .input = {-90, 30, 20}, .expected = {270, 50, 0}},
    {.name = "tinyNegativeYawStaysBelow360",
     .input = {0, -1e-4f, 0},
     .expected = {0, 360 - 1e-4f, 0}},
};

class QuaternionEuler : public testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionEuler, ReadsBackAnglesInZeroTo360) {
    const EulerCase& c = GetParam();
    const Vector3 e = Quaternion::euler(c.input).eulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << "axis " << i;
        // The bound is strict because adding 360 to a tiny negative float can round to exactly
        // 360, which is outside the range.
        EXPECT_LT(e[i], 360.0f) << "axis " << i;
    }
    // Compare on the circle so 359.999 and 0 count as equal.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(mathf::deltaAngle(e[i], c.expected[i]), 0, 0.02f) << "axis " << i;
    EXPECT_TRUE(sameRotation(Quaternion::euler(e), Quaternion::euler(c.input)));
}

INSTANTIATE_TEST_SUITE_P(Table, QuaternionEuler, testing::ValuesIn(eulerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionEuler, RoundTripsAGridOfOrientationsIncludingNearThePoles) {
    // The steps of 22.5 and 45 are exact in float, so the grid hits the poles at x = -90 and 90
    // and both ends. That is 17 * 9 * 9 orientations with three nudges each, 4131 in all; the
    // nudges of 0.001 degree put the pitch just to either side of a pole.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -180; z <= 180; z += 45)
                for (float nudge : {0.0f, 1e-3f, -1e-3f}) {
                    const Quaternion q = Quaternion::euler(x + nudge, y, z);
                    const Vector3 e = q.eulerAngles();
                    ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 &&
                                e.z < 360);
                    // The angles are not compared with x, y and z, since several triples can
                    // describe one orientation; only the rotation has to match.
                    ASSERT_TRUE(sameRotation(Quaternion::euler(e), q))
                        << "from (" << x + nudge << ", " << y << ", " << z << ")";
                }
}

struct LookCase {
    const char* name;
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward;
    Vector3 expectedUp;
};

// forward decides the view direction and up only picks the roll. The resulting up is the given one
// made perpendicular to forward: for tiltedForwardTiltsUpWithIt, (0, 1, 0) less its part along
// forward, (0, 0.5, 0.5), leaves (0, 0.5, -0.5), which points along the expected (0, 1, -1).
const LookCase lookCases[] = {
    {.name = "forwardIsIdentity",
     .forward = {0, 0, 3},
     .up = Vector3::up(),
     .expectedForward = Vector3::forward(),
     .expectedUp = Vector3::up()},
    {.name = "rightTurnsAboutUp",
     .forward = Vector3::right(),
     .up = Vector3::up(),
     .expectedForward = Vector3::right(),
     .expectedUp = Vector3::up()},
    {.name = "backTurnsAboutUp",
     .forward = Vector3::back(),
     .up = Vector3::up(),
     .expectedForward = Vector3::back(),
     .expectedUp = Vector3::up()},
    {.name = "slantedUpIsStraightened",
     .forward = Vector3::right(),
     .up = {0, 1, 1},
     .expectedForward = Vector3::right(),
     .expectedUp = Vector3{0, 1, 1}.normalized()},
    {.name = "upVectorRollsTheView",
     .forward = Vector3::forward(),
     .up = Vector3::right(),
     .expectedForward = Vector3::forward(),
     .expectedUp = Vector3::right()},
    {.name = "diagonalKeepsWorldUp",
     .forward = {1, 0, 1},
     .up = Vector3::up(),
     .expectedForward = Vector3{1, 0, 1}.normalized(),
     .expectedUp = Vector3::up()},
    {.name = "tiltedForwardTiltsUpWithIt",
     .forward = {0, 1, 1},
     .up = Vector3::up(),
     .expectedForward = Vector3{0, 1, 1}.normalized(),
     .expectedUp = Vector3{0, 1, -1}.normalized()},
    // Parallel to up: every roll is as good, so the smallest turn from forward is used.
    {.name = "straightUpPitchesUp",
     .forward = Vector3::up(),
     .up = Vector3::up(),
     .expectedForward = Vector3::up(),
     .expectedUp = Vector3::back()},
    {.name = "straightDownPitchesDown",
     .forward = Vector3::down(),
     .up = Vector3::up(),
     .expectedForward = Vector3::down(),
     .expectedUp = Vector3::forward()},
    {.name = "zeroUpFallsBackToSmallestTurn",
     .forward = Vector3::right(),
     .up = Vector3::zero(),
     .expectedForward = Vector3::right(),
     .expectedUp = Vector3::up()},
    {.name = "zeroForwardIsIdentity",
     .forward = Vector3::zero(),
     .up = Vector3::up(),
     .expectedForward = Vector3::forward(),
     .expectedUp = Vector3::up()},
};

class QuaternionLook : public testing::TestWithParam<LookCase> {};

TEST_P(QuaternionLook, MapsForwardAndKeepsUpClosest) {
    const LookCase& c = GetParam();
    const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    EXPECT_NEAR(length(q), 1, 1e-5);
    EXPECT_TRUE(near(q * Vector3::forward(), c.expectedForward, 1e-5f));
    EXPECT_TRUE(near(q * Vector3::up(), c.expectedUp, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, QuaternionLook, testing::ValuesIn(lookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionLook, AgreesWithYawAndPitch) {
    // (1, -1, 0) points right and as far down as across, hence yaw 90 and pitch 45. The up
    // argument is left to its default.
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation({1, -1, 0}), Quaternion::euler(45, 90, 0)));
    Quaternion q;
    q.setLookRotation(Vector3::left());
    EXPECT_TRUE(sameRotation(q, Quaternion::euler(0, -90, 0)));
}

struct FromToCase {
    const char* name;
    Vector3 from;
    Vector3 to;
};

// Opposite vectors have a zero cross product, which gives no axis to turn about, so one has to be
// chosen. almostOpposite has a cross product of about 1e-4, where a rotation built from it can
// lose precision.
const FromToCase fromToCases[] = {
    {.name = "quarterTurn", .from = Vector3::forward(), .to = Vector3::right()},
    {.name = "unnormalisedInputs", .from = {0, 0, 4}, .to = {0, 2, 0}},
    {.name = "sameDirection", .from = {1, 1, 0}, .to = {2, 2, 0}},
    {.name = "oppositeHorizontal", .from = Vector3::forward(), .to = Vector3::back()},
    {.name = "oppositeVertical", .from = Vector3::up(), .to = Vector3::down()},
    {.name = "oppositeOblique", .from = {1, 2, 3}, .to = {-1, -2, -3}},
    {.name = "almostOpposite", .from = Vector3::forward(), .to = {1e-4f, 0, -1}},
};

class QuaternionFromTo : public testing::TestWithParam<FromToCase> {};

TEST_P(QuaternionFromTo, TakesFromOntoTo) {
    const FromToCase& c = GetParam();
    const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
    EXPECT_NEAR(length(q), 1, 1e-5);
    EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized(), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Table, QuaternionFromTo, testing::ValuesIn(fromToCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionFromTo, TurnsAroundAboutUpWhenFacingTheOtherWay) {
    const Quaternion q = Quaternion::fromToRotation(Vector3::right(), Vector3::left());
    // Any axis at right angles would take right to left. Turning about up is the one asked for;
    // about forward, up would end up pointing down.
    EXPECT_TRUE(near(q * Vector3::up(), Vector3::up(), 1e-5f));
}

TEST(QuaternionFromTo, IsTheSmallestTurn) {
    const Quaternion q = Quaternion::fromToRotation(Vector3::forward(), {1, 0, 1});
    // Further turning about the target direction would also leave forward on it, so the whole
    // rotation and its angle are checked, not just where forward lands.
    EXPECT_TRUE(sameRotation(q, Quaternion::euler(0, 45, 0)));
    EXPECT_NEAR(Quaternion::angle(q, Quaternion::identity()), 45, 1e-3);
}

TEST(QuaternionFromTo, ZeroVectorsGiveIdentity) {
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
    Quaternion q = Quaternion::euler(1, 2, 3);
    q.setFromToRotation(Vector3::up(), Vector3::zero());
    EXPECT_EQ(q, Quaternion::identity());
}

TEST(QuaternionSlerp, TakesTheShortWayRound) {
    const Quaternion a = Quaternion::euler(0, 10, 0);
    const Quaternion b = Quaternion::euler(0, 350, 0);
    const Quaternion bFlipped{-b.x, -b.y, -b.z, -b.w};
    // 10 and 350 are 20 degrees apart through 0, so halfway is 0 and a quarter of the way is 10 -
    // 5 = 5. One of b and bFlipped has a negative dot product with a, and blending towards that
    // one without a sign change would go the long way round.
    for (Quaternion target : {b, bFlipped}) {
        EXPECT_TRUE(sameRotation(Quaternion::slerp(a, target, 0.5f), Quaternion::identity()));
        EXPECT_TRUE(sameRotation(Quaternion::lerp(a, target, 0.5f), Quaternion::identity()));
        EXPECT_TRUE(sameRotation(Quaternion::slerp(a, target, 0.25f), Quaternion::euler(0, 5, 0)));
    }
}

TEST(QuaternionSlerp, MovesAtConstantAngularSpeed) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::euler(0, 160, 0);
    // A normalised linear blend would run unevenly: at t = 0.3 it gives about 43 degrees instead
    // of 48.
    for (float t : {0.1f, 0.3f, 0.7f})
        EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, b, t)), 160 * t, 1e-2);
}

TEST(QuaternionSlerp, ClampsTButUnclampedExtrapolates) {
    const Quaternion a = Quaternion::euler(0, 10, 0);
    const Quaternion b = Quaternion::euler(0, 30, 0);
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2), b));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, -1), a));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, 3), b));
    // Twenty degrees lie between a and b, so t = 2 reaches 10 + 40 = 50 and t = -1 gives 10 - 20 =
    // -10.
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 2), Quaternion::euler(0, 50, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, -1), Quaternion::euler(0, -10, 0)));
}

TEST(QuaternionSlerp, NearlyEqualInputsStayUnitLength) {
    const Quaternion a = Quaternion::euler(0, 10, 0);
    const Quaternion b = Quaternion::euler(0, 10.001f, 0);
    EXPECT_NEAR(length(Quaternion::slerp(a, b, 0.5f)), 1, 1e-6);
    // With equal inputs the angle between them is 0, and the usual slerp weights would divide by
    // its sine.
    EXPECT_NEAR(length(Quaternion::slerp(a, a, 0.5f)), 1, 1e-6);
}

TEST(QuaternionRotateTowards, StepsByAtMostTheGivenDegrees) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 30), Quaternion::euler(0, 30, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 200), to));
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(to, to, 5), to));
}

TEST(Quaternion, AngleMeasuresTheShortestTurnInDegrees) {
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 350, 0)), 20,
                1e-3);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(180, 0, 0)), 180, 1e-3);
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(5, 6, 7), Quaternion::euler(5, 6, 7)), 0, 1e-3);
    // The cosine of such a small half angle rounds to 1 in float, so an arccosine of the dot
    // product would give 0 and miss the 1e-4 tolerance.
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 0, 0), Quaternion::euler(0, 0.01f, 0)),
                0.01f, 1e-4);
}

TEST(Quaternion, NormalizeGivesUnitLengthAndRescuesZero) {
    EXPECT_NEAR(length(Quaternion{1, 2, 3, 4}.normalized()), 1, 1e-6);
    // A zero length cannot be divided out, so identity is the answer.
    EXPECT_EQ(Quaternion::normalize({0, 0, 0, 0}), Quaternion::identity());
}

} // namespace
} // namespace vyr
