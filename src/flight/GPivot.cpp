/*
 * Lists a pivot's settings by name for the type registry: its id, axis and offsets, three input
 * channels of the same shape, a set of angles and a pair of limits. The members themselves live in
 * PivotParams, shared with pivots that are plain records.
 */
#include "flight/GPivot.h"

namespace vyr {

void GPivot::reflect(TypeBuilder<GPivot>& t) {
    // Each channel repeats the same five entries under its own prefix, so a setting added to one
    // needs a matching entry for the others. Nothing is listed as state here.
    t.field("id", &GPivot::id)
        .field("rotationPivotAxis", &GPivot::rotationPivotAxis)
        .field("rotationAroundForwardOffset", &GPivot::rotationAroundForwardOffset)
        .field("rotationAroundRightOffset", &GPivot::rotationAroundRightOffset)
        .field("rotationAroundUpOffset", &GPivot::rotationAroundUpOffset)
        .field("ch1Source", &GPivot::ch1Source)
        .field("ch1SourceName", &GPivot::ch1SourceName)
        .field("ch1PivotAngleWhenMin", &GPivot::ch1PivotAngleWhenMin)
        .field("ch1PivotAngleWhenMax", &GPivot::ch1PivotAngleWhenMax)
        .field("ch1PivotTurnsPerUnit", &GPivot::ch1PivotTurnsPerUnit)
        .field("ch2Source", &GPivot::ch2Source)
        .field("ch2SourceName", &GPivot::ch2SourceName)
        .field("ch2PivotAngleWhenMin", &GPivot::ch2PivotAngleWhenMin)
        .field("ch2PivotAngleWhenMax", &GPivot::ch2PivotAngleWhenMax)
        .field("ch2PivotTurnsPerUnit", &GPivot::ch2PivotTurnsPerUnit)
        .field("ch3Source", &GPivot::ch3Source)
        .field("ch3SourceName", &GPivot::ch3SourceName)
        .field("ch3PivotAngleWhenMin", &GPivot::ch3PivotAngleWhenMin)
        .field("ch3PivotAngleWhenMax", &GPivot::ch3PivotAngleWhenMax)
        .field("ch3PivotTurnsPerUnit", &GPivot::ch3PivotTurnsPerUnit)
        .field("localEulerAngles", &GPivot::localEulerAngles)
        .field("limitMin", &GPivot::limitMin)
        .field("limitMax", &GPivot::limitMax);
}

} // namespace vyr
