#include "platform/render/GeometryUtility.h"

#include "platform/render/Camera.h"

#include <cmath>

namespace vyr {

FrustumPlanes GeometryUtility::calculateFrustumPlanes(const Camera& camera) {
    return calculateFrustumPlanes(camera.viewProjectionMatrix());
}

FrustumPlanes GeometryUtility::calculateFrustumPlanes(const Matrix4x4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane
    // made of the bottom row plus or minus another row.
    const Vector4 r0 = m.getRow(0), r1 = m.getRow(1), r2 = m.getRow(2), r3 = m.getRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n = rows[i].xyz();
        const float length = n.magnitude();
        const float inv = length > 0 ? 1.0f / length : 0.0f;
        planes[i] = Plane(n * inv, rows[i].w * inv);
    }
    return planes;
}

bool GeometryUtility::testPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box corner farthest along the normal decides: behind the plane means outside.
        const float reach = b.extents.x * std::fabs(p.normal.x) +
                            b.extents.y * std::fabs(p.normal.y) +
                            b.extents.z * std::fabs(p.normal.z);
        if (p.getDistanceToPoint(b.center) + reach < 0)
            return false;
    }
    return true;
}

} // namespace vyr
