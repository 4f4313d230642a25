#pragma once
// Coarse triangle meshes of the primitive shapes for the navigation bake, wound so that
// cross(b - a, c - a) points out of the solid.

#include "platform/engine/math/Vector3.h"

#include <vector>

namespace vyr::shape_mesh {

// Adds triangle (a, b, c), turned so that its normal points along `outward`.
void addTriangle(std::vector<Vector3>& vertices, std::vector<int>& indices, Vector3 a, Vector3 b,
                 Vector3 c, Vector3 outward);
// A box from its eight corners: corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
void addBox(std::vector<Vector3>& vertices, std::vector<int>& indices, const Vector3 corners[8]);
// A sphere swept along `axis` by ±halfLength (a capsule; a sphere when halfLength is 0). axis, u
// and v are perpendicular unit vectors.
void addRound(std::vector<Vector3>& vertices, std::vector<int>& indices, Vector3 centre,
              Vector3 axis, Vector3 u, Vector3 v, float radius, float halfLength);

} // namespace vyr::shape_mesh
