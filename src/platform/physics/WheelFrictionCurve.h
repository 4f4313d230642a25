#pragma once
// How much grip a tyre gives for how much it slips: the force rises to a peak (the extremum), then
// falls off to a steady sliding level (the asymptote). Cars, bikes and landing gear tune their
// handling through two of these per wheel, one along the tyre and one across it.

#include "platform/engine/FieldCodec.h"

namespace vyr {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;   // slip at the peak grip (ratio along the tyre, radians across)
    float extremumValue = 1;     // grip at the peak, times the wheel's load
    float asymptoteSlip = 0.8f;  // slip from which the tyre slides at steady grip
    float asymptoteValue = 0.5f; // sliding grip, times the wheel's load
    float stiffness = 1;         // overall factor on the curve: surfaces and grip loss scale it

    // The curve's grip at |slip|, before stiffness: a straight rise from 0 to the extremum, an
    // S-shaped blend to the asymptote, flat after it.
    float evaluate(float slip) const;

    bool operator==(const WheelFrictionCurve&) const = default;
};

// A tyre along its rolling direction and across it, the engine defaults.
inline constexpr WheelFrictionCurve defaultForwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
inline constexpr WheelFrictionCurve defaultSidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};

// In scene files: {"extremumSlip": 0.4, "extremumValue": 1, ...}; keys left out keep their value.
VYR_DECLARE_CODEC(WheelFrictionCurve);

} // namespace vyr
