#pragma once
// The suspension spring of a wheel: stiffness, damping and the rest point along its travel.

#include "platform/engine/FieldCodec.h"

namespace vyr {

struct WheelSpring {
    float spring = 35000;        // N/m: push per metre of compression beyond the rest point
    float damper = 4500;         // N·s/m: push per m/s of compression speed
    float targetPosition = 0.5f; // rest point along the travel: 0 fully extended, 1 fully
                                 // compressed; the load sinks the wheel below it

    bool operator==(const WheelSpring&) const = default;
};

// In scene files: {"spring": 35000, "damper": 4500, "targetPosition": 0.5}; keys left out keep
// their value.
VYR_DECLARE_CODEC(WheelSpring);

} // namespace vyr
