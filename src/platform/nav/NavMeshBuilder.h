#pragma once
// Bakes a triangle soup into a tiled navigation mesh. Tiles keep each step of the bake small and
// cache-friendly, so the 600 m city bakes in well under a second, and each tile holds few
// enough polygons for 32-bit polygon references.

#include "platform/engine/math/Bounds.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshSource.h"

#include <memory>
#include <string>

class dtNavMesh;

namespace vyr {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshBakeResult {
    NavMeshPtr mesh;
    int tileCount = 0;    // tiles that hold walkable polygons
    int polygonCount = 0; // walkable polygons over all tiles
    Bounds sourceBounds;  // of the input triangles, metres
};

class NavMeshBuilder {
public:
    // An empty soup bakes an empty mesh (nothing is walkable). False with the reason in error
    // for bad settings or a malformed soup; result is then left as it was.
    static bool bake(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                     NavMeshBakeResult& result, std::string& error);
};

} // namespace vyr
