#pragma once
// The camera-facing strip that lines and trails draw: two vertices per point, pushed apart
// across the line as seen from the camera, so a thin ribbon reads as a line from any side.

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace vyr {

class Mesh;

struct RibbonStyle {
    float startWidth; // metres across at parameter 0
    float endWidth;   // metres across at parameter 1
    Color startColor; // vertex colour at parameter 0
    Color endColor;   // vertex colour at parameter 1
};

// Fills mesh with the strip through points (world space), its vertices relative to origin (the
// placement it is drawn with, which is also where blended sorting measures from). params holds
// one value in [0, 1] per point: where it sits between the style's start and end (also the
// texture's u). Fewer than two points leave the mesh empty. The arrays of mesh keep their
// capacity, so a strip rebuilt every frame allocates nothing once it has reached its size.
void buildRibbon(const std::vector<Vector3>& points, const std::vector<float>& params,
                 const RibbonStyle& style, Vector3 cameraPosition, Vector3 origin, Mesh& mesh);

// params = the share of the path's length from the first point to each point (by index when
// the path has no length).
void ribbonDistanceParams(const std::vector<Vector3>& points, std::vector<float>& params);

// Half the wider of the style's two widths: how far the strip reaches beside its points.
float ribbonReach(const RibbonStyle& style);

// Box around the points grown by margin on every side; empty at fallback without points.
Bounds ribbonBounds(const std::vector<Vector3>& points, float margin, Vector3 fallback);

} // namespace vyr
