#pragma once
// The easing curves of tweens: how a value moves from its start to its end over a tween's
// duration (menus sliding in, buttons popping, barrels recoiling). Each maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot on the way.

namespace vyr {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Linear, there and back forever: what scene data picks for a looping back-and-forth tween.
    PingPong,
};

// The eased fraction for t in [0, 1] (t is clamped).
float evaluateEase(Ease ease, float t);

} // namespace vyr
