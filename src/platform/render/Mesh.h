#pragma once
// CPU-side geometry of everything the game draws: the procedural primitives scenes are built
// from and the meshes the effects rebuild each frame. The window's backend uploads a mesh lazily
// when its version() changed, so a headless run never touches the GPU.

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vyr {

class Mesh {
public:
    enum class Topology { Triangles, Lines };

    std::vector<Vector3> vertices; // local space, metres
    std::vector<Vector3> normals;  // unit length, one per vertex; empty: drawn flat-shaded
    std::vector<Vector2> uv;       // texture coordinates, one per vertex; may be empty
    std::vector<Color> colors;     // per vertex, multiplies the material colour; may be empty
    std::vector<uint32_t> indices; // three per triangle, two per line
    Topology topology = Topology::Triangles;

    // Empties every array, keeping their capacity, for meshes rebuilt every frame.
    void clear(Topology t = Topology::Triangles);
    // Call after editing the arrays: the bounds are recomputed and the backend re-uploads.
    void markChanged();
    uint64_t version() const { return version_; }
    // Local bounds of the vertices, cached per version (empty bounds at the origin when none).
    Bounds bounds() const;
    // Fills normals with per-vertex averages of the faces around shared vertices.
    void recalculateNormals();
    // A unique id per mesh object, so the backend can key its GPU buffers without holding it.
    uint64_t id() const { return id_; }

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Shared primitives, unit sized and centred on the origin (the plane is 10 × 10 m in x/z
    // facing +y, the quad 1 × 1 m in x/y facing -z, towards a camera looking along +z).
    // Their faces are split so each face is flat; smooth shading comes from the normals.
    static std::shared_ptr<Mesh> box();
    static std::shared_ptr<Mesh> sphere();
    static std::shared_ptr<Mesh> cylinder();
    static std::shared_ptr<Mesh> capsule();
    static std::shared_ptr<Mesh> plane();
    static std::shared_ptr<Mesh> quad();
    // "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad" (the names scene data uses);
    // null for any other name.
    static std::shared_ptr<Mesh> primitive(std::string_view name);

private:
    uint64_t id_;
    uint64_t version_ = 1;
    mutable uint64_t boundsVersion_ = 0; // version the cached bounds belong to
    mutable Bounds bounds_;
};

} // namespace vyr
