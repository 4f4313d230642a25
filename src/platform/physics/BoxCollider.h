#pragma once
// A box shape: crates, walls, building blocks, car bodies and most trigger volumes.

#include "platform/physics/Collider.h"

namespace vyr {

class BoxCollider : public Collider {
public:
    Vector3 center;        // box centre in the object's frame, metres before scale
    Vector3 size{1, 1, 1}; // edge lengths along the object's axes, metres before scale

    static void reflect(TypeBuilder<BoxCollider>& t);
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
    Vector3 builtCenter_; // fields the shape was built from
    Vector3 builtSize_;
};

} // namespace vyr
