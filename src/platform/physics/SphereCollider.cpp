/*
 * Derives a sphere's bounds, navigation triangles, Bullet shape, volume and inertia from one
 * scaledRadius, so they agree on its size under a given scale. The remembered centre and radius
 * reveal later edits to either field.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Transform.h"
#include "platform/physics/ShapeMesh.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace vyr {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    reflectBase(t);
    t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

float SphereCollider::scaledRadius(Vector3 scale) const {
    // Radius 0.5 with scale (1, 2, 3) gives 1.5. The floor keeps a zero radius or scale from
    // making a sphere of no size.
    return std::max(std::fabs(radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
}

Bounds SphereCollider::bounds() const {
    const float r = scaledRadius(worldScale());
    return Bounds(transform().transformPoint(center), Vector3::one() * (2 * r));
}

void SphereCollider::appendTriangles(std::vector<Vector3>& vertices,
                                     std::vector<int>& indices) const {
    // World axes will do, since turning a sphere leaves it unchanged; half length 0 leaves out the
    // cylinder.
    shape_mesh::addRound(vertices, indices, transform().transformPoint(center), Vector3::up(),
                         Vector3::right(), Vector3::forward(), scaledRadius(worldScale()), 0);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(Vector3 scale) {
    return std::make_unique<btSphereShape>(scaledRadius(scale));
}

bool SphereCollider::shapeFieldsChanged() const {
    return builtCenter_ != center || builtRadius_ != radius;
}

void SphereCollider::rememberShapeFields() {
    builtCenter_ = center;
    builtRadius_ = radius;
}

float SphereCollider::volume(Vector3 scale) const {
    const float r = scaledRadius(scale);
    return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

Vector3 SphereCollider::localInertia(float mass, Vector3 scale) const {
    const float r = scaledRadius(scale);
    // Two fifths of m r² about the sphere's own centre: 10 kg at radius 0.5 gives 1 on each axis.
    return Vector3::one() * (0.4f * mass * r * r);
}

} // namespace vyr
