/*
 * Turns a centre and edge lengths into a Bullet box, world-space geometry, mass properties and
 * change tracking. Bounds and triangles both go through corners(), which applies the object's full
 * transform, while the shape, volume and inertia use absolute edge lengths times the scale passed
 * in and leave the centre to shapeCenter().
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeMesh.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace vyr {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    reflectBase(t);
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

namespace {
void corners(const BoxCollider& box, Vector3 out[8]) {
    const Vector3 half = Collider::absScale(box.size) * 0.5f;
    // Bits 0, 1 and 2 of i pick the positive side of x, y and z, so corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{box.center.x + (i & 1 ? half.x : -half.x),
                            box.center.y + (i & 2 ? half.y : -half.y),
                            box.center.z + (i & 4 ? half.z : -half.z)};
        out[i] = box.transform().transformPoint(local);
    }
}
} // namespace

Bounds BoxCollider::bounds() const {
    Vector3 c[8];
    corners(*this, c);
    // Seeded with a real corner, since starting from the origin would stretch the bounds to it.
    Bounds b(c[0], Vector3::zero());
    for (int i = 1; i < 8; ++i)
        b.encapsulate(c[i]);
    return b;
}

void BoxCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    Vector3 c[8];
    corners(*this, c);
    shape_mesh::addBox(vertices, indices, c);
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(Vector3 scale) {
    const Vector3 half = Vector3::scale(absScale(size), scale) * 0.5f;
    // The margin is a fifth of the smallest half extent, held between 0.0001 and 0.04: a half
    // extent of 0.1 gives 0.02, and 0.2 or more gives 0.04.
    const float smallest = std::min({half.x, half.y, half.z});
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the outer size and rounds edges by the margin: thin boxes need a thin one.
    shape->setMargin(std::min(0.04f, std::max(smallest * 0.2f, 1e-4f)));
    return shape;
}

bool BoxCollider::shapeFieldsChanged() const {
    return builtCenter_ != center || builtSize_ != size;
}

void BoxCollider::rememberShapeFields() {
    builtCenter_ = center;
    builtSize_ = size;
}

float BoxCollider::volume(Vector3 scale) const {
    const Vector3 s = Vector3::scale(absScale(size), scale);
    return s.x * s.y * s.z;
}

Vector3 BoxCollider::localInertia(float mass, Vector3 scale) const {
    const Vector3 s = Vector3::scale(absScale(size), scale);
    // Solid box about its centre: mass 12 with edges 1, 2, 3 gives k = 1 and inertia 13, 10, 5.
    const float k = mass / 12.0f;
    return {k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z), k * (s.x * s.x + s.y * s.y)};
}

} // namespace vyr
