#include "platform/render/Mesh.h"

#include <atomic>

namespace vyr {

namespace {

uint64_t nextMeshId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

} // namespace

Mesh::Mesh()
    : id_(nextMeshId()) {}

// A copy is a new mesh for the backend: it gets its own GPU buffers.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices)
    , normals(other.normals)
    , uv(other.uv)
    , colors(other.colors)
    , indices(other.indices)
    , topology(other.topology)
    , id_(nextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        normals = other.normals;
        uv = other.uv;
        colors = other.colors;
        indices = other.indices;
        topology = other.topology;
        markChanged();
    }
    return *this;
}

void Mesh::clear(Topology t) {
    topology = t;
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    indices.clear();
}

void Mesh::markChanged() {
    ++version_;
}

Bounds Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        boundsVersion_ = version_;
        bounds_ = Bounds();
        if (!vertices.empty()) {
            Vector3 lo = vertices[0];
            Vector3 hi = vertices[0];
            for (const Vector3& v : vertices) {
                lo = Vector3::min(lo, v);
                hi = Vector3::max(hi, v);
            }
            bounds_.setMinMax(lo, hi);
        }
    }
    return bounds_;
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    if (topology == Topology::Triangles) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // The backend draws nothing of a mesh with a bad index; it must not write past the
            // normals either.
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size())
                continue;
            // Clockwise seen from the front in our left-handed frame, so this cross product
            // points out of the front face; its length weights big faces more.
            const Vector3 n = Vector3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vector3& n : normals)
        n = n.normalized();
    markChanged();
}

} // namespace vyr
