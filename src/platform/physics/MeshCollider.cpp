/*
 * Turns a triangle list into a Bullet mesh shape and answers bounds, triangle export, volume and
 * inertia from the same arrays. setMesh is the checked way in: it validates, swaps the arrays and
 * bumps a revision that marks the built shape as outdated. createShape validates again, because
 * the arrays are public, and gives scaled copies to a shape that owns them, so later edits do not
 * reach Bullet before a rebuild.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

#include <btBulletCollisionCommon.h>

namespace vyr {

namespace {
// Bullet's mesh shape keeps pointers into the vertex arrays: this one owns them, so the shape can
// outlive the collider that made it (a body drops a removed collider's shape only when it is
// rebuilt). The storage is a base, so it is filled before Bullet builds its tree from it.
struct MeshStorage {
    MeshStorage(std::vector<float>&& v, std::vector<int>&& i)
        : vertices(std::move(v))
        , indices(std::move(i)) {
        // Counts are in elements, strides in bytes: 6 indices and 12 floats describe 2 triangles
        // over 4 vertices. Bullet copies this descriptor but not the arrays, so the vectors must
        // not be resized afterwards.
        btIndexedMesh part;
        part.m_numTriangles = int(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
    }
    std::vector<float> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// Bases are destroyed in reverse order, so the Bullet shape goes first and the arrays it points
// into go last.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(std::vector<float>&& v, std::vector<int>&& i)
        : MeshStorage(std::move(v), std::move(i))
        , btBvhTriangleMeshShape(&array, true) {}
};
} // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    reflectBase(t);
}

std::string MeshCollider::validate(const std::vector<Vector3>& vertices,
                                   const std::vector<int>& indices) {
    if (indices.empty())
        return "the mesh has no triangles";
    if (indices.size() % 3 != 0)
        return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // With 4 vertices, index 3 passes and index 4 is reported.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || size_t(indices[i]) >= vertices.size())
            return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                   ") is outside the " + std::to_string(vertices.size()) + " vertices";
    return {};
}

bool MeshCollider::setMesh(std::vector<Vector3> newVertices, std::vector<int> newIndices,
                           std::string& error) {
    error = validate(newVertices, newIndices);
    if (!error.empty())
        return false;
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    ++meshRevision_;
    return true;
}

Bounds MeshCollider::bounds() const {
    if (vertices.empty())
        return Bounds(transform().position(), Vector3::zero());
    // Starts at the first vertex rather than at the object's origin, which may lie outside the
    // mesh and would enlarge the box.
    Bounds b(transform().transformPoint(vertices[0]), Vector3::zero());
    for (const Vector3& v : vertices)
        b.encapsulate(transform().transformPoint(v));
    return b;
}

void MeshCollider::appendTriangles(std::vector<Vector3>& outVertices,
                                   std::vector<int>& outIndices) const {
    if (!validate(vertices, indices).empty())
        return;
    // New indices are shifted past the vertices already in the output: with 8 there, index 2
    // becomes 10.
    const int base = int(outVertices.size());
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (const Vector3& v : vertices)
        outVertices.push_back(m.multiplyPoint3x4(v));
    for (int i : indices)
        outIndices.push_back(base + i);
}

// The scale argument is ignored because it is absolute per axis and would lose mirroring.
std::unique_ptr<btCollisionShape> MeshCollider::createShape(Vector3) {
    if (const std::string error = validate(vertices, indices); !error.empty()) {
        log::error("MeshCollider on {}: {}; it does not collide", gameObject().path(), error);
        return nullptr;
    }
    // Scale (mirroring included) is baked into the vertices Bullet sees.
    const Vector3 scale = transform().lossyScale();
    std::vector<float> scaled;
    scaled.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        scaled.push_back(v.x * scale.x);
        scaled.push_back(v.y * scale.y);
        scaled.push_back(v.z * scale.z);
    }
    std::vector<int> copy = indices;
    return std::make_unique<OwnedMeshShape>(std::move(scaled), std::move(copy));
}

// A mesh has no inside: its world bounds stand in for the solid.
float MeshCollider::volume(Vector3) const {
    const Vector3 s = bounds().size();
    return s.x * s.y * s.z;
}

// Uses the solid box formula on the world bounds: mass 12 and size (1, 2, 3) give k = 1 and (13,
// 10, 5).
Vector3 MeshCollider::localInertia(float mass, Vector3) const {
    const Vector3 s = bounds().size();
    const float k = mass / 12.0f;
    return {k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z), k * (s.x * s.x + s.y * s.y)};
}

} // namespace vyr
