/*
 * Binds the bake fields and the Bake operation to string names, and turns the component into the
 * plain settings struct a bake takes. A field added to the component needs its own line in both
 * the binding and the copy.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"

namespace vyr {

void NavMeshSettings::reflect(TypeBuilder<NavMeshSettings>& t) {
    t.field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("agentClimb", &NavMeshSettings::agentClimb)
        .field("agentSlope", &NavMeshSettings::agentSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("tileSize", &NavMeshSettings::tileSize)
        .field("minRegionArea", &NavMeshSettings::minRegionArea)
        .field("walkableLayers", &NavMeshSettings::walkableLayers)
        .field("obstacleLayers", &NavMeshSettings::obstacleLayers)
        .op("Bake", &NavMeshSettings::bake);
}

// The two layer masks are not copied, so code that picks colliders by layer has to read them from
// the component.
NavMeshBuildSettings NavMeshSettings::buildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.minRegionArea = minRegionArea;
    return s;
}

void NavMeshSettings::bake() {
    // Without the service this logs a warning and returns, with nothing baked.
    NavMesh* nav = world().services().get<NavMesh>();
    if (!nav) {
        log::warn("NavMeshSettings.Bake: no navigation service");
        return;
    }
    // No settings are passed along here.
    nav->bake();
}

} // namespace vyr
