// The ease curves against their well-known values at the start, the middle and the end.

#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace vyr {
namespace {

// One curve and its expected midpoint; the name becomes part of the test's name, so it must be
// unique and free of spaces.
struct EaseCase {
    const char* name;
    Ease ease;
    float half; // the curve's value at t = 0.5
};

class EaseTable : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroPassesItsMidpointAndEndsAtOne) {
    const EaseCase& c = GetParam();
    // Both ends are compared exactly, so a tween starts and lands on its values with no rounding
    // left over; the midpoint alone gets a tolerance.
    EXPECT_EQ(evaluateEase(c.ease, 0), 0);
    EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(evaluateEase(c.ease, 1), 1);
}

// Power curves give powers of a half: InCubic is 0.5^3 = 0.125 and OutCubic 1 - 0.125 = 0.875.
// InSine is 1 - cos(45°) = 0.2929, InExpo 2^-5 = 0.03125. The InOut curves join their two halves
// at 0.5. PingPong counts as linear here because evaluateEase covers one leg; the way back comes
// from the tweener's looping.
const EaseCase kEases[] = {
    {.name = "Linear", .ease = Ease::Linear, .half = 0.5f},
    {.name = "InQuad", .ease = Ease::InQuad, .half = 0.25f},
    {.name = "OutQuad", .ease = Ease::OutQuad, .half = 0.75f},
    {.name = "InOutQuad", .ease = Ease::InOutQuad, .half = 0.5f},
    {.name = "InCubic", .ease = Ease::InCubic, .half = 0.125f},
    {.name = "OutCubic", .ease = Ease::OutCubic, .half = 0.875f},
    {.name = "InOutCubic", .ease = Ease::InOutCubic, .half = 0.5f},
    {.name = "InQuart", .ease = Ease::InQuart, .half = 0.0625f},
    {.name = "OutQuart", .ease = Ease::OutQuart, .half = 0.9375f},
    {.name = "InQuint", .ease = Ease::InQuint, .half = 0.03125f},
    {.name = "OutQuint", .ease = Ease::OutQuint, .half = 0.96875f},
    {.name = "InSine", .ease = Ease::InSine, .half = 0.2928932f},
    {.name = "OutSine", .ease = Ease::OutSine, .half = 0.7071068f},
    {.name = "InOutSine", .ease = Ease::InOutSine, .half = 0.5f},
    {.name = "InExpo", .ease = Ease::InExpo, .half = 0.03125f},
    {.name = "OutExpo", .ease = Ease::OutExpo, .half = 0.96875f},
    {.name = "InOutExpo", .ease = Ease::InOutExpo, .half = 0.5f},
    {.name = "InCirc", .ease = Ease::InCirc, .half = 0.1339746f},
    {.name = "OutCirc", .ease = Ease::OutCirc, .half = 0.8660254f},
    {.name = "InBackDipsBelowZero", .ease = Ease::InBack, .half = -0.0876975f},
    {.name = "OutBackOvershootsOne", .ease = Ease::OutBack, .half = 1.0876975f},
    {.name = "InOutBack", .ease = Ease::InOutBack, .half = 0.5f},
    {.name = "InElastic", .ease = Ease::InElastic, .half = -0.015625f},
    {.name = "OutElastic", .ease = Ease::OutElastic, .half = 1.015625f},
    {.name = "InOutElastic", .ease = Ease::InOutElastic, .half = 0.5f},
    {.name = "InBounce", .ease = Ease::InBounce, .half = 0.234375f},
    {.name = "OutBounce", .ease = Ease::OutBounce, .half = 0.765625f},
    {.name = "InOutBounce", .ease = Ease::InOutBounce, .half = 0.5f},
    {.name = "PingPongIsLinearEachWay", .ease = Ease::PingPong, .half = 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Ease, EaseTable, testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule is out(t) = 1 - in(1 - t): OutQuad at 0.3 is 1 - 0.7 * 0.7 = 0.51. The four times lie
// away from 0, 0.5 and 1, so a curve that is right just at those points is caught here.
TEST(Ease, OutEasesMirrorTheirInEases) {
    for (auto [in, out] : {std::pair{Ease::InQuad, Ease::OutQuad},
                           {Ease::InBack, Ease::OutBack},
                           {Ease::InElastic, Ease::OutElastic},
                           {Ease::InBounce, Ease::OutBounce}})
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
            EXPECT_NEAR(evaluateEase(out, t), 1 - evaluateEase(in, 1 - t), 1e-5f);
}

// Past either end the value stays at 0 or 1, even for Back and Elastic, which leave that range
// inside the tween.
TEST(Ease, TimesOutsideTheTweenAreClamped) {
    EXPECT_EQ(evaluateEase(Ease::OutBack, -0.5f), 0);
    EXPECT_EQ(evaluateEase(Ease::InElastic, 2), 1);
}

} // namespace
} // namespace vyr
