/*
 * Box tests and edits on the center and half-size form. Queries first turn it into two opposite
 * corners and compare axis by axis; encapsulating merges corners and converts back through
 * setMinMax, while expand changes the extents directly and leaves the center in place.
 */
#include "platform/engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace vyr {

// Expects min <= max on each axis; swapped corners give negative extents, and contains then
// rejects every point.
void Bounds::setMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

// The current box always stays inside the result, even at zero size, so start from the first point
// when fitting a set.
void Bounds::encapsulate(Vector3 point) {
    setMinMax(Vector3::min(min(), point), Vector3::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    setMinMax(Vector3::min(min(), other.min()), Vector3::max(max(), other.max()));
}

void Bounds::expand(float amount) {
    extents += Vector3::one() * (amount * 0.5f);
}

void Bounds::expand(Vector3 amount) {
    extents += amount * 0.5f;
}

bool Bounds::contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
}

Vector3 Bounds::closestPoint(Vector3 point) const {
    return Vector3::min(Vector3::max(point, min()), max());
}

float Bounds::sqrDistance(Vector3 point) const {
    return (closestPoint(point) - point).sqrMagnitude();
}

bool Bounds::intersectRay(Vector3 origin, Vector3 direction, float& distance) const {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) {
        distance = 0.0f;
        return contains(origin);
    }
    const Vector3 lo = min();
    const Vector3 hi = max();
    float tEnter = 0.0f;
    float tExit = mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        // Dividing by zero here would give NaN for an origin lying on a face.
        if (d == 0.0f) {
            // Parallel to this slab: inside it for the whole ray or never.
            if (o < lo[axis] || o > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        // Keeps the overlap of the three slab intervals. A box spanning x 2 to 4, hit from the
        // origin along +x, gives 2 and 4, so distance is 2. Starting tEnter at 0 rejects boxes
        // behind the origin; on a miss distance is left unwritten.
        tEnter = std::fmax(tEnter, t0);
        tExit = std::fmin(tExit, t1);
        if (tEnter > tExit)
            return false;
    }
    distance = tEnter;
    return true;
}

} // namespace vyr
