#pragma once
// The scene's say in its navigation-mesh bake: which collider layers are ground to walk on and
// which only stand in the way, and the walking character the mesh is made for. A scene without
// one bakes with the defaults, every layer walkable.

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMeshBuildSettings.h"

namespace vyr {

class NavMeshSettings : public Component {
public:
    static void reflect(TypeBuilder<NavMeshSettings>& t);

    float agentRadius = 0.5f;   // metres kept clear of walls and drops
    float agentHeight = 2.0f;   // metres of headroom
    float agentClimb = 0.4f;    // metres of step walked up or down
    float agentSlope = 45.0f;   // degrees; steeper ground is not walkable
    float cellSize = 0.25f;     // metres per bake cell across
    float cellHeight = 0.2f;    // metres per bake cell upwards
    int tileSize = 128;         // cells per tile side
    float minRegionArea = 4.0f; // square metres; smaller walkable islands are dropped
    // Colliders on these layers are ground (where flat enough).
    LayerMask walkableLayers = LayerMask::everything();
    // Colliders on these layers but not walkable ones block the mesh without being walked on
    // (buildings, so pedestrians are never placed on their roofs); colliders on neither are left
    // out (kerbside props that agents brush past).
    LayerMask obstacleLayers = LayerMask::everything();

    NavMeshBuildSettings buildSettings() const;
    // Bakes the scene again with these settings (the console, after editing a field).
    void bake();
};

} // namespace vyr
