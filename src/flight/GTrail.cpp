#include "flight/GTrail.h"

#include "platform/render/LineRenderer.h"

namespace vyr {

// The ring buffer itself is not registered: 300 points are rebuilt at assembly and would only
// flood the state dump.
void GTrail::reflect(TypeBuilder<GTrail>& t) {
    t.field("trailEnabled", &GTrail::trailEnabled)
        .field("mode", &GTrail::mode)
        .state("surfaceId_int", &GTrail::surfaceId_int)
        .field("surfaceId", &GTrail::surfaceId)
        .field("startWidth", &GTrail::startWidth)
        .field("endWidth", &GTrail::endWidth)
        .field("startColor", &GTrail::startColor)
        .field("endColor", &GTrail::endColor)
        .field("materialName", &GTrail::materialName)
        .field("forceThreshold", &GTrail::forceThreshold)
        .field("speedThreshold", &GTrail::speedThreshold)
        .field("heightThreshold", &GTrail::heightThreshold)
        .state("lineRenderer", &GTrail::lineRenderer)
        .state("linePoint", &GTrail::linePoint);
}

} // namespace vyr
