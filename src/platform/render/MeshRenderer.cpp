#include "platform/render/MeshRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

#include <cmath>

namespace vyr {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("shader", &MeshRenderer::shader)
        .field("flatShading", &MeshRenderer::flatShading)
        .field<int>("sortingOrder", &MeshRenderer::sortingOrder);
}

void MeshRenderer::awake() {
    if (!sharedMesh) {
        sharedMesh = Mesh::primitive(mesh);
        if (!sharedMesh)
            log::warn("{}: MeshRenderer: no primitive mesh \"{}\" (Cube, Sphere, Cylinder, "
                      "Capsule, Plane or Quad); nothing is drawn",
                      gameObject().path(), mesh);
    }
    if (materials.empty()) {
        if (!Material::shaderExists(shader))
            log::warn("{}: MeshRenderer: unknown shader \"{}\"; drawn as Standard",
                      gameObject().path(), shader);
        auto m = std::make_shared<Material>(shader, color);
        m->flatShading = flatShading;
        materials.push_back(std::move(m));
    }
}

Bounds MeshRenderer::worldBounds() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Bounds local = sharedMesh ? sharedMesh->bounds() : Bounds();
    // The world box of the transformed local box: centre moved, extents through |rotation|.
    Bounds world;
    world.center = m.multiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    for (int row = 0; row < 3; ++row)
        world.extents[row] =
            std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    return world;
}

void MeshRenderer::submit(RenderQueue& queue) {
    const Material* m = materials.empty() ? nullptr : materials.front().get();
    if (!sharedMesh || !m)
        return;
    queue.add(*sharedMesh, *m, transform().localToWorldMatrix(), sortingOrder);
}

} // namespace vyr
