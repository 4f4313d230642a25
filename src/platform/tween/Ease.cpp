/*
 * Computes the eased fraction for a curve from a fraction of time, with no state. evaluateEase()
 * settles both ends first and then picks a formula. Many Out curves are the In curve run backwards
 * on u = 1 - t, and many InOut curves are built by inOut() from an In curve at half size.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace vyr {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float back = 1.70158f;              // the classic 10% overshoot
constexpr float backInOut = back * 1.525f;    // the same overshoot on each half
constexpr float elastic = 2 * pi / 3;         // angular frequency of the wobble
constexpr float elasticInOut = 2 * pi / 4.5f; // spread over both halves

// Four parabolas, one for each bounce, with t shifted so that each is centred on its own low
// point. As n is d squared, neighbours meet at 1: at t = 2 / d the second gives 0.25 + 0.75.
float bounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Expects n of at least 1; anything lower also returns t.
float powIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}

} // namespace

float evaluateEase(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo would give about 0.001
    // at 0.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    float u = 1 - t;
    switch (ease) {
    case Ease::Linear:
    // Only the shape is chosen here, so PingPong does not turn back within this function.
    case Ease::PingPong: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return inOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return powIn(t, 3);
    case Ease::OutCubic: return 1 - powIn(u, 3);
    case Ease::InOutCubic: return inOut(t, [](float x) { return powIn(x, 3); });
    case Ease::InQuart: return powIn(t, 4);
    case Ease::OutQuart: return 1 - powIn(u, 4);
    case Ease::InOutQuart: return inOut(t, [](float x) { return powIn(x, 4); });
    case Ease::InQuint: return powIn(t, 5);
    case Ease::OutQuint: return 1 - powIn(u, 5);
    case Ease::InOutQuint: return inOut(t, [](float x) { return powIn(x, 5); });
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        return inOut(t, [](float x) { return x <= 0 ? 0 : std::exp2(10 * x - 10); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - u * u);
    case Ease::InOutCirc: return inOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    // The subtracted square wins early on, so the curve dips below 0 first: about -0.088 at t =
    // 0.5.
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: return 1 - ((back + 1) * u * u * u - back * u * u);
    case Ease::InOutBack:
        return inOut(t, [](float x) { return (backInOut + 1) * x * x * x - backInOut * x * x; });
    // The 10.75 puts the sine at -1 when t is 1, so the curve arrives at exactly 1 in theory.
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * elastic);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * elastic) + 1;
    case Ease::InOutElastic:
        // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5.
        return t < 0.5f
                   ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2
                   : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOut) / 2 + 1;
    case Ease::InBounce: return 1 - bounceOut(u);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at half height: t = 0.25 gives (1 - 0.765625) / 2, about
        // 0.117.
        return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

} // namespace vyr
