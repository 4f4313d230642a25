#pragma once
// A capsule shape: people, limbs, poles. Height is the full length including both caps.

#include "platform/physics/Collider.h"

namespace vyr {

class CapsuleCollider : public Collider {
public:
    Vector3 center;      // capsule centre in the object's frame, metres before scale
    float radius = 0.5f; // metres before scale
    float height = 2;    // end to end along the axis, caps included, metres before scale
    int direction = 1;   // axis of the capsule in the object's frame: 0 x, 1 y, 2 z

    static void reflect(TypeBuilder<CapsuleCollider>& t);
    Bounds bounds() const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

    // Radius and full height after the transform's scale: the radius takes the larger of the two
    // cross axes, the height the capsule's axis, and the height never drops below 2 radii.
    static void scaledSize(float radius, float height, int axis, Vector3 scale, float& r, float& h);

protected:
    std::unique_ptr<btCollisionShape> createShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return center; }
    bool shapeFieldsChanged() const override;
    void rememberShapeFields() override;
    float volume(Vector3 scale) const override;
    Vector3 localInertia(float mass, Vector3 scale) const override;

private:
    int axis() const { return direction < 0 || direction > 2 ? 1 : direction; }
    Vector3 builtCenter_;
    float builtRadius_ = 0;
    float builtHeight_ = 0;
    int builtDirection_ = -1;
};

} // namespace vyr
