// The procedural primitives every scene and template is built from. Low poly on purpose: the
// city is flat-shaded boxes and cylinders, and a sphere of 16 × 12 facets reads as round.

#include "platform/engine/math/Mathf.h"
#include "platform/render/Mesh.h"

#include <cmath>

namespace vyr {

namespace {

constexpr int RoundSegments = 16; // facets around spheres, cylinders and capsules
constexpr int SphereRings = 12;   // facets from pole to pole

// Appends a triangle wound clockwise when seen from the side `outward` points to, which is the
// front face in our left-handed frame.
void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 n = Vector3::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vector3::dot(n, outward) < 0)
        std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t addVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return uint32_t(m.vertices.size() - 1);
}

// A flat rectangle from its centre, two half-edge vectors and the facing normal.
void addFace(Mesh& m, Vector3 centre, Vector3 halfU, Vector3 halfV, Vector3 normal) {
    const uint32_t a = addVertex(m, centre - halfU - halfV, normal, {0, 0});
    const uint32_t b = addVertex(m, centre + halfU - halfV, normal, {1, 0});
    const uint32_t c = addVertex(m, centre + halfU + halfV, normal, {1, 1});
    const uint32_t d = addVertex(m, centre - halfU + halfV, normal, {0, 1});
    addTriangle(m, a, b, c, normal);
    addTriangle(m, a, c, d, normal);
}

std::shared_ptr<Mesh> makeBox() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    // u runs to the viewer's right as seen from outside, v upwards (or forwards on top).
    addFace(*m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, Vector3::back());
    addFace(*m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, Vector3::forward());
    addFace(*m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, Vector3::right());
    addFace(*m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, Vector3::left());
    addFace(*m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, Vector3::up());
    addFace(*m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, Vector3::down());
    m->markChanged();
    return m;
}

// A lathe around y: rings of (radius, height) profile points with their profile normals.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial; // normal's outward component
    float normalY;
    float v; // texture coordinate along the profile
};

void addLathe(Mesh& m, const std::vector<ProfilePoint>& profile) {
    const uint32_t base = uint32_t(m.vertices.size());
    const int columns = RoundSegments + 1;
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= RoundSegments; ++s) {
            const float a = float(s) / RoundSegments * 2.0f * mathf::PI;
            const Vector3 radial{std::sin(a), 0, std::cos(a)};
            const Vector3 n =
                Vector3{radial.x * p.normalRadial, p.normalY, radial.z * p.normalRadial}
                    .normalized();
            addVertex(m, {radial.x * p.radius, p.y, radial.z * p.radius}, n,
                      {float(s) / RoundSegments, p.v});
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < RoundSegments; ++s) {
            const uint32_t a = base + uint32_t(r * columns + s);
            const uint32_t b = a + 1;
            const uint32_t c = a + columns;
            const uint32_t d = c + 1;
            const Vector3 outA = m.normals[a] + m.normals[b] + m.normals[c];
            const Vector3 outB = m.normals[b] + m.normals[c] + m.normals[d];
            // Rings that collapse to a pole give degenerate triangles: leave them out.
            if ((m.vertices[a] - m.vertices[b]).sqrMagnitude() > 1e-12f)
                addTriangle(m, a, b, c, outA);
            if ((m.vertices[c] - m.vertices[d]).sqrMagnitude() > 1e-12f)
                addTriangle(m, b, d, c, outB);
        }
    }
}

void addDisc(Mesh& m, float y, float radius, Vector3 normal) {
    const uint32_t centre = addVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= RoundSegments; ++s) {
        const float a = float(s) / RoundSegments * 2.0f * mathf::PI;
        addVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, normal,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < RoundSegments; ++s)
        addTriangle(m, centre, centre + 1 + s, centre + 2 + s, normal);
}

std::shared_ptr<Mesh> makeSphere() {
    auto m = std::make_shared<Mesh>();
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= SphereRings; ++r) {
        const float phi = float(r) / SphereRings * mathf::PI; // 0 at the bottom pole
        const float radial = std::sin(phi);
        const float y = -std::cos(phi);
        profile.push_back({0.5f * radial, 0.5f * y, radial, y, float(r) / SphereRings});
    }
    addLathe(*m, profile);
    m->markChanged();
    return m;
}

// Diameter 1 and height 2, like the capsule, so a character-sized body is one of either.
std::shared_ptr<Mesh> makeCylinder() {
    auto m = std::make_shared<Mesh>();
    addLathe(*m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}});
    addDisc(*m, 1, 0.5f, Vector3::up());
    addDisc(*m, -1, 0.5f, Vector3::down());
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> makeCapsule() {
    auto m = std::make_shared<Mesh>();
    std::vector<ProfilePoint> profile;
    const int half = SphereRings / 2;
    for (int r = 0; r <= half; ++r) { // bottom hemisphere, pole up to the equator
        const float phi = float(r) / SphereRings * mathf::PI;
        profile.push_back({0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi), std::sin(phi),
                           -std::cos(phi), 0.25f * r / half});
    }
    for (int r = half; r <= SphereRings; ++r) { // top hemisphere, equator up to the pole
        const float phi = float(r) / SphereRings * mathf::PI;
        profile.push_back({0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi), std::sin(phi),
                           -std::cos(phi), 0.75f + 0.25f * (r - half) / half});
    }
    addLathe(*m, profile);
    m->markChanged();
    return m;
}

// 10 × 10 m facing up, split in 10 × 10 cells so fog and lighting vary across a ground.
std::shared_ptr<Mesh> makePlane() {
    auto m = std::make_shared<Mesh>();
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            addVertex(*m, {float(x) - 5.0f, 0, float(z) - 5.0f}, Vector3::up(),
                      {float(x) / cells, float(z) / cells});
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const uint32_t a = uint32_t(z * (cells + 1) + x);
            addTriangle(*m, a, a + 1, a + cells + 2, Vector3::up());
            addTriangle(*m, a, a + cells + 2, a + cells + 1, Vector3::up());
        }
    }
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> makeQuad() {
    auto m = std::make_shared<Mesh>();
    addFace(*m, Vector3::zero(), {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::back());
    m->markChanged();
    return m;
}

} // namespace

std::shared_ptr<Mesh> Mesh::box() {
    static const std::shared_ptr<Mesh> mesh = makeBox();
    return mesh;
}
std::shared_ptr<Mesh> Mesh::sphere() {
    static const std::shared_ptr<Mesh> mesh = makeSphere();
    return mesh;
}
std::shared_ptr<Mesh> Mesh::cylinder() {
    static const std::shared_ptr<Mesh> mesh = makeCylinder();
    return mesh;
}
std::shared_ptr<Mesh> Mesh::capsule() {
    static const std::shared_ptr<Mesh> mesh = makeCapsule();
    return mesh;
}
std::shared_ptr<Mesh> Mesh::plane() {
    static const std::shared_ptr<Mesh> mesh = makePlane();
    return mesh;
}
std::shared_ptr<Mesh> Mesh::quad() {
    static const std::shared_ptr<Mesh> mesh = makeQuad();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::primitive(std::string_view name) {
    if (name == "Cube")
        return box();
    if (name == "Sphere")
        return sphere();
    if (name == "Cylinder")
        return cylinder();
    if (name == "Capsule")
        return capsule();
    if (name == "Plane")
        return plane();
    if (name == "Quad")
        return quad();
    return nullptr;
}

} // namespace vyr
