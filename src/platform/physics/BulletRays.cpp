/*
 * Clips the ray against the box's three pairs of faces in the box's own frame, keeping the latest
 * entry and the earliest exit as fractions of the ray, and rewrites the hit only when a face is
 * entered after the start.
 */
#include "platform/physics/BulletRays.h"

#include <cmath>
#include <utility>

namespace vyr {

void refineBoxHit(btCollisionWorld::LocalRayResult& hit, bool& normalInWorld, const btVector3& from,
                  const btVector3& to) {
    const btCollisionShape* shape = hit.m_collisionObject->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform& pose = hit.m_collisionObject->getWorldTransform();
    const btTransform toLocal = pose.inverse();
    const btVector3 a = toLocal * from;
    const btVector3 d = toLocal * to - a;
    btScalar enter = 0, leave = 1, side = 0;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces either misses the box or is not limited by them, and
        // dividing by d would overflow.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i])
                return;
            continue;
        }
        // With half = 1, a = -3 and d = 4 the ray enters at 0.5 and leaves at 1. It enters by the
        // negative face, hence s = -1; a ray running the other way swaps the pair and gets +1.
        btScalar near = (-half[i] - a[i]) / d[i], far = (half[i] - a[i]) / d[i], s = -1;
        if (near > far) {
            std::swap(near, far);
            s = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = s;
        }
        leave = std::min(leave, far);
        if (enter > leave)
            return;
    }
    if (axis < 0)
        return;
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    hit.m_hitFraction = enter;
    hit.m_hitNormalLocal = pose.getBasis() * normal;
    normalInWorld = true;
}

} // namespace vyr
