#pragma once
// Axis-aligned boxes in world space for culling, trigger volumes and broad-phase queries.
// Stored as a center and half-size (extents); contains and intersects include the faces.

#include "platform/engine/math/Vector3.h"

namespace vyr {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Note: the full size, not the extents.
    Bounds(Vector3 center, Vector3 size)
        : center(center)
        , extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    void setMinMax(Vector3 min, Vector3 max);
    void encapsulate(Vector3 point);
    void encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (extents by half of it).
    void expand(float amount);
    void expand(Vector3 amount);

    bool contains(Vector3 point) const;
    bool intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 closestPoint(Vector3 point) const;
    float sqrDistance(Vector3 point) const;
    // Distance in metres along the ray (direction need not be unit length) to where it enters
    // the box; 0 when origin is inside. False when the ray misses or the box is behind it.
    bool intersectRay(Vector3 origin, Vector3 direction, float& distance) const;
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
inline bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

} // namespace vyr
