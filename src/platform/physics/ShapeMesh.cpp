/*
 * Turns boxes, spheres and capsules into loose triangles appended to the caller's vertex and index
 * lists. addBox and addRound work out surface points and pass each triangle to addTriangle with a
 * rough outward direction; addTriangle alone settles the winding and drops slivers, so the
 * builders may list corners in either turning sense. Nothing is cleared and no vertex is shared: a
 * kept triangle adds three of its own, and one pair of lists can collect many shapes.
 */
#include "platform/physics/ShapeMesh.h"

#include <cmath>
#include <utility>

namespace vyr::shape_mesh {

void addTriangle(std::vector<Vector3>& vertices, std::vector<int>& indices, Vector3 a, Vector3 b,
                 Vector3 c, Vector3 outward) {
    const Vector3 n = Vector3::cross(b - a, c - a);
    // The length of n is twice the triangle's area, so this drops areas below about 5e-7. addRound
    // relies on it where a pole ring collapses to a point.
    if (n.sqrMagnitude() < 1e-12f)
        return; // degenerate: nothing to walk on or collide with
    if (Vector3::dot(n, outward) < 0)
        std::swap(b, c);
    const int base = int(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

void addBox(std::vector<Vector3>& vertices, std::vector<int>& indices, const Vector3 corners[8]) {
    Vector3 centre;
    for (int i = 0; i < 8; ++i)
        centre += corners[i] * 0.125f;
    // Each face: the axis bit that is fixed and its value; the other two bits span the face.
    for (int axis = 0; axis < 3; ++axis) {
        // For axis 1 (y), b1 is 4 (z) and b2 is 1 (x); with side 1, fixed is 2, so the face uses
        // corners 2, 6, 3 and 7.
        const int b1 = 1 << ((axis + 1) % 3);
        const int b2 = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int fixed = side ? (1 << axis) : 0;
            const Vector3 p00 = corners[fixed], p10 = corners[fixed | b1];
            const Vector3 p01 = corners[fixed | b2], p11 = corners[fixed | b1 | b2];
            const Vector3 faceCentre = (p00 + p10 + p01 + p11) * 0.25f;
            const Vector3 outward = faceCentre - centre;
            addTriangle(vertices, indices, p00, p10, p11, outward);
            addTriangle(vertices, indices, p00, p11, p01, outward);
        }
    }
}

void addRound(std::vector<Vector3>& vertices, std::vector<int>& indices, Vector3 centre,
              Vector3 axis, Vector3 u, Vector3 v, float radius, float halfLength) {
    constexpr int segments = 8;
    constexpr int halfRings = 3; // latitude bands per hemisphere
    constexpr float pi = 3.14159265f;
    // Rings from the bottom pole to the top pole; the equator appears twice when the shape has
    // a cylinder between the caps.
    Vector3 rings[2 * halfRings + 2][segments];
    int ringCount = 0;
    for (int half = 0; half < 2; ++half) {
        const float offset = half ? halfLength : -halfLength;
        for (int j = 0; j <= halfRings; ++j) {
            // A sphere's two equators coincide, so the second is skipped, leaving 7 rings; a
            // capsule keeps all 8, and the band between its equators is the cylinder wall.
            if (half == 1 && j == 0 && halfLength <= 0)
                continue;
            const float lat = half ? (pi / 2) * float(j) / halfRings
                                   : -(pi / 2) + (pi / 2) * float(j) / halfRings;
            const float c = std::cos(lat), s = std::sin(lat);
            for (int k = 0; k < segments; ++k) {
                const float lon = 2 * pi * float(k) / segments;
                rings[ringCount][k] = centre + axis * (offset + radius * s) +
                                      (u * std::cos(lon) + v * std::sin(lon)) * (radius * c);
            }
            ++ringCount;
        }
    }
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int k = 0; k < segments; ++k) {
            const int k1 = (k + 1) % segments;
            const Vector3 a = rings[r][k], b = rings[r][k1];
            const Vector3 c = rings[r + 1][k], d = rings[r + 1][k1];
            const Vector3 mid = (a + b + c + d) * 0.25f;
            // Outward: away from the nearest point of the axis segment.
            const float t =
                std::fmax(-halfLength, std::fmin(halfLength, Vector3::dot(mid - centre, axis)));
            // On the cylinder wall t is the height of mid, so outward is purely radial; for a
            // sphere t is 0 and it points away from the centre.
            const Vector3 outward = mid - (centre + axis * t);
            addTriangle(vertices, indices, a, b, d, outward);
            addTriangle(vertices, indices, a, d, c, outward);
        }
    }
}

} // namespace vyr::shape_mesh
