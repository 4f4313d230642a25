#pragma once
// The numbers a navigation-mesh bake runs with: the walking character it is made for (radius,
// headroom, step and slope) and the grid it samples the world on. The city's defaults suit a
// pedestrian; a scene changes them through its NavMeshSettings component.

#include <string>

namespace vyr {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // metres kept clear of walls and drops
    float agentHeight = 2.0f;    // metres of headroom a walkable place needs
    float agentClimb = 0.4f;     // metres of step an agent walks up or down
    float agentSlope = 45.0f;    // degrees; steeper surfaces are not walkable
    float cellSize = 0.25f;      // metres per grid cell across; half the radius keeps doors open
    float cellHeight = 0.2f;     // metres per grid cell upwards; half the climb
    int tileSize = 128;          // cells per tile side: 32 m tiles for the city's blocks
    float minRegionArea = 4.0f;  // square metres; smaller walkable islands (roof tops) are dropped
    float maxEdgeLength = 12.0f; // metres; long border edges are split so paths stay smooth

    // False with the first bad value named in error.
    bool validate(std::string& error) const;
};

} // namespace vyr
