#pragma once
// The settings of one animated pivot: a part (control surface, gear leg, needle) turned about one
// of its axes by up to three channels, each mapping a control, gauge or named value to an angle.
// A GPivot component and a pivot record built from an object name carry the same fields.

#include "flight/FlightEnums.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <string>

namespace vyr {

// One channel of a pivot: where its value comes from and how that value becomes an angle. The
// registered names keep the channel's number ("ch2Source" is channels[1].source), see GPivot.cpp.
struct PivotChannel {
    pivot::TAxisSource source = pivot::TAxisSource::none; // what the channel reads
    // The value of the shared table the channel reads when the source is any.
    std::string sourceName = "none";
    float angleWhenMin = 0; // degrees at value 0 (for gauges: the value a turn counts from)
    float angleWhenMax = 0; // degrees at value 1
    // Full turns per unit of value for gauges and unranged named values; for controls and
    // ranged named values a factor on the sweep.
    float turnsPerUnit = 1;
};

struct PivotParams {
    // The pivot's channel sources (distinct from the control input's enumeration of that name).
    using TAxisSource = pivot::TAxisSource;

    std::string id; // name other parts refer to this pivot by
    TAxisOrientation rotationPivotAxis = TAxisOrientation::right; // the axis the channels turn
    // Degrees added about each axis to the rest orientation.
    float rotationAroundForwardOffset = 0;
    float rotationAroundRightOffset = 0;
    float rotationAroundUpOffset = 0;

    // The channels' angles add up before the limits clamp them.
    static constexpr int channelCount = 3;
    std::array<PivotChannel, channelCount> channels;

    Vector3 localEulerAngles; // degrees, the rest orientation the channels turn from
    float limitMin = -1e9f;   // degrees, lowest angle the channels may reach
    float limitMax = 1e9f;    // degrees, highest angle the channels may reach
};

} // namespace vyr
