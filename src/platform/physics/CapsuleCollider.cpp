/*
 * Describes a capsule by radius, full height and axis, and derives its Bullet shape, bounds,
 * triangles, volume and inertia from them. Each of these first calls scaledSize(), so they agree
 * on one scaled radius and height, and the straight part between the caps, h - 2r, cannot go
 * negative. Bounds and triangles read the current world scale, while the shape and mass methods
 * take the scale from their caller.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Transform.h"
#include "platform/physics/ShapeMesh.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {
constexpr float pi = 3.14159265f;

Vector3 axisVector(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
}
} // namespace

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    reflectBase(t);
    t.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::scaledSize(float radius, float height, int axis, Vector3 scale, float& r,
                                 float& h) {
    const float along = scale[axis];
    // The cross axes are the other two in cyclic order. Radius 0.5 and height 2 along y with scale
    // (2, 1, 1) give r = 1 and h = 2, which is a sphere.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = std::max(std::fabs(radius) * across, 1e-4f);
    h = std::max(std::fabs(height) * along, 2 * r);
}

Bounds CapsuleCollider::bounds() const {
    float r, h;
    scaledSize(radius, height, axis(), worldScale(), r, h);
    const Vector3 c = transform().transformPoint(center);
    // Offset from the centre to each cap's sphere centre; r = 0.5 and h = 2 put them 0.5 either
    // way. The bounds are the union of the two spheres' boxes, so any rotation is covered.
    const Vector3 a = transform().rotation() * axisVector(axis()) * (h * 0.5f - r);
    Bounds b(c + a, Vector3::one() * (2 * r));
    b.encapsulate(Bounds(c - a, Vector3::one() * (2 * r)));
    return b;
}

void CapsuleCollider::appendTriangles(std::vector<Vector3>& vertices,
                                      std::vector<int>& indices) const {
    float r, h;
    scaledSize(radius, height, axis(), worldScale(), r, h);
    const Quaternion q = transform().rotation();
    const int ax = axis();
    shape_mesh::addRound(vertices, indices, transform().transformPoint(center), q * axisVector(ax),
                         q * axisVector((ax + 1) % 3), q * axisVector((ax + 2) % 3), r,
                         h * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(Vector3 scale) {
    float r, h;
    scaledSize(radius, height, axis(), scale, r, h);
    // Bullet takes the length of the straight part without the caps and has a separate class for
    // each axis, the plain one running along y.
    const float cylinder = h - 2 * r;
    switch (axis()) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

bool CapsuleCollider::shapeFieldsChanged() const {
    // The raw direction is compared, not axis(), so a change between two out-of-range values also
    // counts although both mean y.
    return builtCenter_ != center || builtRadius_ != radius || builtHeight_ != height ||
           builtDirection_ != direction;
}

void CapsuleCollider::rememberShapeFields() {
    builtCenter_ = center;
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
}

float CapsuleCollider::volume(Vector3 scale) const {
    float r, h;
    scaledSize(radius, height, axis(), scale, r, h);
    return pi * r * r * (h - 2 * r) + 4.0f / 3.0f * pi * r * r * r;
}

Vector3 CapsuleCollider::localInertia(float mass, Vector3 scale) const {
    float r, h;
    scaledSize(radius, height, axis(), scale, r, h);
    const float len = h - 2 * r;
    const float vCyl = pi * r * r * len, vCaps = 4.0f / 3.0f * pi * r * r * r;
    // Mass is shared by volume: r = 0.5 and h = 2 give the cylinder 60% and the caps 40%. The
    // radius floor in scaledSize() keeps the divisor above zero.
    const float mCyl = mass * vCyl / (vCyl + vCaps), mCaps = mass - mCyl;
    const float alongAxis = mCyl * r * r * 0.5f + mCaps * 0.4f * r * r;
    // The caps' terms move each hemisphere out to its end of the cylinder, its centroid lying 3r/8
    // beyond the flat face. With len = 0 both results become the solid sphere's 0.4 m r².
    const float acrossAxis = mCyl * (len * len / 12 + r * r / 4) +
                             mCaps * (0.4f * r * r + len * len / 4 + 3 * len * r / 8);
    Vector3 out = Vector3::one() * acrossAxis;
    out[axis()] = alongAxis;
    return out;
}

} // namespace vyr
