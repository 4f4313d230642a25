#pragma once
// Frustum tests for game code and for the visibility pass: the six planes of a camera's view
// (normals pointing inwards) and a conservative box test against them.

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/render/Plane.h"

#include <array>

namespace vyr {

class Camera;

using FrustumPlanes = std::array<Plane, 6>; // left, right, bottom, top, near, far

class GeometryUtility {
public:
    static FrustumPlanes calculateFrustumPlanes(const Camera& camera);
    // From a projection × view matrix in OpenGL clip convention.
    static FrustumPlanes calculateFrustumPlanes(const Matrix4x4& viewProjection);
    // True when the box is inside or straddles the frustum. A box near a frustum corner may
    // pass while lying just outside: visibility errs on the side of drawing.
    static bool testPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

} // namespace vyr
