#pragma once
// How much grip a tyre gives for how much it slips: the force rises to a peak (the extremum), then
// falls off to a steady sliding level (the asymptote). Cars, bikes and landing gear tune their
// handling through two of these per wheel, one along the tyre (slip as a ratio of the ground
// speed) and one across it (slip angle in radians); together they share one friction ellipse, so
// a tyre that brakes or spins hard has little left for cornering.

#include "platform/engine/FieldCodec.h"

namespace vyr {

struct WheelFrictionCurve {
    float extremumSlip = 0.12f;   // slip at the peak grip (ratio along the tyre, radians across)
    float extremumValue = 1.05f;  // grip at the peak, times the wheel's load
    float asymptoteSlip = 0.6f;   // slip from which the tyre slides at steady grip
    float asymptoteValue = 0.75f; // sliding grip, times the wheel's load
    float stiffness = 1;          // overall factor on the curve: surfaces and grip loss scale it

    // The curve's grip at |slip|, before stiffness: a straight rise from 0 to the extremum, an
    // S-shaped blend to the asymptote, flat after it.
    float evaluate(float slip) const;
    // The most the curve gives at any slip, before stiffness.
    float peak() const;

    bool operator==(const WheelFrictionCurve&) const = default;
};

// A road tyre along its rolling direction (peak at 12 % slip) and across it (peak at about 6°
// of slip angle), the engine defaults.
inline constexpr WheelFrictionCurve defaultForwardFriction{0.12f, 1.05f, 0.6f, 0.75f, 1};
inline constexpr WheelFrictionCurve defaultSidewaysFriction{0.1f, 0.95f, 0.35f, 0.8f, 1};

// A tyre's two forces, newtons along and across it.
struct TyreForce {
    float forward = 0;
    float sideways = 0;
};

// The friction ellipse. `wanted` holds the forces the tyre would give along and across if each
// direction had the tyre to itself (each within its own curve at its own slip). Together they
// must fit the ellipse whose half-axes are the two curves' grip (times stiffness and load) at
// the combined slip: each slip taken over its curve's extremum slip and the two added as a
// vector. Past it the tyre slides and pushes against the way it slips: the point of the
// ellipse in the slip's direction, no more in either direction than was wanted. So a wheel
// spinning or locked has little left across it, and one sliding sideways little along it.
// While the combined slip stays below the extremum the ellipse holds what each curve gives.
TyreForce combineTyreForces(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways,
                            float forwardSlip, float slipAngle, float load, TyreForce wanted);

// In scene files: {"extremumSlip": 0.12, "extremumValue": 1, ...}; keys left out keep their
// value. Every value must be finite and at least 0, and the asymptote's slip at least the
// extremum's.
VYR_DECLARE_CODEC(WheelFrictionCurve);

} // namespace vyr
