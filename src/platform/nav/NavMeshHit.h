#pragma once
// What a navigation-mesh query found: the nearest walkable point to a spawn position, or where a
// straight walk along the mesh meets its edge.

#include "platform/engine/math/Vector3.h"

namespace vyr {

struct NavMeshHit {
    Vector3 position;   // metres, on the mesh
    Vector3 normal;     // unit; the edge's outward normal for a walk, up for a nearest point
    float distance = 0; // metres from the query's start to position
    int mask = 0;       // area bit of the polygon at position (1 << area)
    bool hit = false;   // a point was found (nearest) or an edge was met (walk)
};

} // namespace vyr
