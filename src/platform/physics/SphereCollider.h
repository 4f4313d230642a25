#pragma once
// A sphere shape: balls, pick-up volumes, explosion probes. Scaled by the largest axis of the
// transform's scale.

#include "platform/physics/Collider.h"

namespace vyr {

class SphereCollider : public Collider {
public:
    Vector3 center;      // sphere centre in the object's frame, metres before scale
    float radius = 0.5f; // metres before scale

    static void reflect(TypeBuilder<SphereCollider>& t);
    Bounds bounds() const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return center; }
    bool shapeFieldsChanged() const override;
    void rememberShapeFields() override;
    float volume(Vector3 scale) const override;
    Vector3 localInertia(float mass, Vector3 scale) const override;

private:
    float scaledRadius(Vector3 scale) const;
    Vector3 builtCenter_;
    float builtRadius_ = 0;
};

} // namespace vyr
