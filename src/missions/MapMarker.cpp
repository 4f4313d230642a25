/*
 * Exposes the marker's shown state and its show-or-hide operation by name.
 */
#include "missions/MapMarker.h"

namespace vyr {

void MapMarker::reflect(TypeBuilder<MapMarker>& t) {
    t.state("shown", &MapMarker::shown).op("SetMarkerActive", &MapMarker::setMarkerActive);
}

} // namespace vyr
