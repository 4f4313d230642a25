#pragma once
// The walkable world as a bake takes it: a soup of world-space triangles, each with the area it
// belongs to. The scene bake fills one from the physics colliders; tests and tools build their
// own.

#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace vyr {

struct NavMeshSource {
    // The area of a triangle that stands in the way but is never walked on (a wall, a parked
    // container on a layer that is not walkable).
    static constexpr uint8_t NotWalkable = 0xff;

    std::vector<Vector3> vertices; // metres, world space
    std::vector<int> indices;      // three per triangle; either winding
    // One area (0..15, or NotWalkable) per triangle; empty means every triangle is area 0, plain
    // walkable ground.
    std::vector<uint8_t> areas;

    void clear() {
        vertices.clear();
        indices.clear();
        areas.clear();
    }
    int triangleCount() const { return int(indices.size() / 3); }
};

} // namespace vyr
