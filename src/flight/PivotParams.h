#pragma once
// The settings of one animated pivot: a part (control surface, gear leg, needle) turned about one
// of its axes by up to three channels, each mapping a control, gauge or named value to an angle.
// A GPivot component and a pivot record built from an object name carry the same fields.

#include "flight/FlightEnums.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr {

struct PivotParams {
    // The pivot's channel sources (distinct from the control input's enumeration of that name).
    using TAxisSource = pivot::TAxisSource;

    std::string id; // name other parts refer to this pivot by
    TAxisOrientation rotationPivotAxis = TAxisOrientation::right; // the axis the channels turn
    // Degrees added about each axis to the rest orientation.
    float rotationAroundForwardOffset = 0;
    float rotationAroundRightOffset = 0;
    float rotationAroundUpOffset = 0;

    // Three channels: where the value comes from (the source name names a value of the shared
    // table when the source is any), the angles in degrees at value 0 and 1, and full turns per
    // unit of value for sources that count turns.
    TAxisSource ch1Source = TAxisSource::none;
    std::string ch1SourceName = "none";
    float ch1PivotAngleWhenMin = 0;
    float ch1PivotAngleWhenMax = 0;
    float ch1PivotTurnsPerUnit = 1;
    TAxisSource ch2Source = TAxisSource::none;
    std::string ch2SourceName = "none";
    float ch2PivotAngleWhenMin = 0;
    float ch2PivotAngleWhenMax = 0;
    float ch2PivotTurnsPerUnit = 1;
    TAxisSource ch3Source = TAxisSource::none;
    std::string ch3SourceName = "none";
    float ch3PivotAngleWhenMin = 0;
    float ch3PivotAngleWhenMax = 0;
    float ch3PivotTurnsPerUnit = 1;

    Vector3 localEulerAngles; // degrees, the rest orientation the channels turn from
    float limitMin = -1e9f;   // degrees, lowest angle the channels may reach
    float limitMax = 1e9f;    // degrees, highest angle the channels may reach
};

} // namespace vyr
