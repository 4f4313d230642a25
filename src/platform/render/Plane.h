#pragma once
// A plane in world space, the side the normal points to being "in front": camera frustum sides
// for visibility tests, and flat ground checks.

#include "platform/engine/math/Vector3.h"

namespace vyr {

struct Plane {
    Vector3 normal;     // unit length
    float distance = 0; // signed offset along the normal: dot(normal, p) + distance = 0 on it

    Plane() = default;
    Plane(Vector3 n, float d)
        : normal(n)
        , distance(d) {}
    Plane(Vector3 n, Vector3 pointOnPlane)
        : normal(n.normalized())
        , distance(-Vector3::dot(normal, pointOnPlane)) {}

    // Metres in front of (positive) or behind (negative) the plane.
    float getDistanceToPoint(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
    bool getSide(Vector3 p) const { return getDistanceToPoint(p) > 0; }
};

} // namespace vyr
