/*
 * Keeps a mesh and its look settings and queues them for drawing at the object's transform. Until
 * a first material exists, colour, shader and shading live in the component's own fields; awake()
 * builds a material from them if none was given. From then on the setters write both copies and
 * the getters read the material, so changes made directly on the material show through too.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RendererTable.h"

namespace vyr {

MeshRenderer::MeshRenderer() {
    setBoundsMesh(nullptr);
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::meshField_)
        .field("color", &MeshRenderer::colorField_)
        .field("shader", &MeshRenderer::shaderField_)
        .field("flatShading", &MeshRenderer::flatShadingField_)
        .field<int>("sortingOrder", &MeshRenderer::sortingOrder);
}

void MeshRenderer::awake() {
    // A mesh handed over before waking wins over the primitive name.
    if (!sharedMesh_)
        usePrimitive();
    if (materials.empty()) {
        if (!Material::shaderExists(shader_))
            warnOfUnknownShader();
        auto m = std::make_shared<Material>(shader_, color_);
        m->flatShading = flatShading_;
        materials.push_back(std::move(m));
    }
}

Material* MeshRenderer::firstMaterial() const {
    // Null for an empty list and also for a null first entry, so callers test just the pointer.
    return materials.empty() ? nullptr : materials.front().get();
}

void MeshRenderer::usePrimitive() {
    // An unknown name yields null, which replaces the earlier mesh too, so submit() then skips
    // this renderer.
    setSharedMesh(Mesh::primitive(meshName_));
    if (!sharedMesh_)
        log::warn("{}: MeshRenderer: no primitive mesh \"{}\" (Cube, Sphere, Cylinder, Capsule, "
                  "Plane or Quad); nothing is drawn",
                  gameObject().path(), meshName_);
}

void MeshRenderer::warnOfUnknownShader() const {
    log::warn("{}: MeshRenderer: unknown shader \"{}\"; drawn as Standard", gameObject().path(),
              shader());
}

void MeshRenderer::setMeshName(std::string primitive) {
    meshName_ = std::move(primitive);
    // Before waking just the name is stored; awake() looks it up.
    if (hasAwoken())
        usePrimitive();
}

Color MeshRenderer::color() const {
    const Material* m = firstMaterial();
    return m ? m->color : color_;
}

void MeshRenderer::setColor(Color c) {
    color_ = c;
    if (Material* m = firstMaterial())
        m->color = c;
}

const std::string& MeshRenderer::shader() const {
    const Material* m = firstMaterial();
    return m ? m->shader : shader_;
}

void MeshRenderer::setShader(std::string name) {
    shader_ = std::move(name);
    if (Material* m = firstMaterial()) {
        // Assigned before the check because the warning prints shader(), which reads the
        // material's name. An unknown name is kept, not reset.
        m->shader = shader_;
        if (!Material::shaderExists(shader_))
            warnOfUnknownShader();
    }
}

bool MeshRenderer::flatShading() const {
    const Material* m = firstMaterial();
    return m ? m->flatShading : flatShading_;
}

void MeshRenderer::setFlatShading(bool flat) {
    flatShading_ = flat;
    if (Material* m = firstMaterial())
        m->flatShading = flat;
}

void MeshRenderer::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    // A raw pointer to the mesh sharedMesh_ owns, so both must change together.
    setBoundsMesh(sharedMesh_.get());
}

Bounds MeshRenderer::worldBounds() const {
    return transformBounds(transform().localToWorldMatrix(),
                           sharedMesh_ ? sharedMesh_->bounds() : Bounds());
}

void MeshRenderer::submit(RenderQueue& queue) {
    const Material* m = firstMaterial();
    if (!sharedMesh_ || !m)
        return;
    queue.add(*sharedMesh_, *m, transform().localToWorldMatrix(), sortingOrder);
}

} // namespace vyr
