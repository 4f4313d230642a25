#pragma once
// A triangle mesh given in code: terrain, ramps, irregular buildings. Meant for static scenery
// and kinematic bodies; on a dynamic body it is left out of the body's shape (logged).

#include "platform/physics/Collider.h"

#include <string>

namespace vyr {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // The mesh in the object's frame (metres before scale), three indices per triangle. Set it
    // through setMesh, which checks it and makes the physics world rebuild the shape.
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    static void reflect(TypeBuilder<MeshCollider>& t);
    // Replaces the mesh; false (and the old mesh kept) when an index is out of range or the
    // index count is not a multiple of three, with the reason in `error`.
    bool setMesh(std::vector<Vector3> newVertices, std::vector<int> newIndices, std::string& error);
    // Checks a mesh; empty when it is usable.
    static std::string validate(const std::vector<Vector3>& vertices,
                                const std::vector<int>& indices);

    Bounds bounds() const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return {}; }
    bool shapeFieldsChanged() const override { return meshRevision_ != builtRevision_; }
    void rememberShapeFields() override { builtRevision_ = meshRevision_; }
    float volume(Vector3 scale) const override;
    Vector3 localInertia(float mass, Vector3 scale) const override;

private:
    uint32_t meshRevision_ = 0; // bumped by setMesh
    uint32_t builtRevision_ = UINT32_MAX;
};

} // namespace vyr
