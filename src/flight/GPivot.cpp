#include "flight/GPivot.h"

#include <string>

namespace vyr {

namespace {

// A member of one channel, for the registry.
template <class T>
auto channelMember(int c, T PivotChannel::*member) {
    return [c, member](GPivot& p) -> T& { return p.channels[size_t(c)].*member; };
}

} // namespace

void GPivot::reflect(TypeBuilder<GPivot>& t) {
    t.field("id", &GPivot::id)
        .field("rotationPivotAxis", &GPivot::rotationPivotAxis)
        .field("rotationAroundForwardOffset", &GPivot::rotationAroundForwardOffset)
        .field("rotationAroundRightOffset", &GPivot::rotationAroundRightOffset)
        .field("rotationAroundUpOffset", &GPivot::rotationAroundUpOffset);
    // "ch1Source" ... "ch3PivotTurnsPerUnit": each name keeps its channel's number.
    for (int c = 0; c < channelCount; ++c) {
        const std::string ch = "ch" + std::to_string(c + 1);
        t.field(ch + "Source", channelMember(c, &PivotChannel::source))
            .field(ch + "SourceName", channelMember(c, &PivotChannel::sourceName))
            .field(ch + "PivotAngleWhenMin", channelMember(c, &PivotChannel::angleWhenMin))
            .field(ch + "PivotAngleWhenMax", channelMember(c, &PivotChannel::angleWhenMax))
            .field(ch + "PivotTurnsPerUnit", channelMember(c, &PivotChannel::turnsPerUnit));
    }
    t.field("localEulerAngles", &GPivot::localEulerAngles)
        .field("limitMin", &GPivot::limitMin)
        .field("limitMax", &GPivot::limitMax);
}

} // namespace vyr
