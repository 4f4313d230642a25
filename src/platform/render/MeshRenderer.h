#pragma once
// Draws one mesh with its material at its object's transform: the boxes, cylinders and spheres
// every building, car and character template is made of. Scene data names a primitive and a
// colour; code may hand it any mesh and material instead.

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/render/PropertyField.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace vyr {

class Mesh;

class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    static void reflect(TypeBuilder<MeshRenderer>& t);

    // Scene data ("mesh", "color", "shader", "flatShading"). Colour, shader and shading are the
    // first material's own once there is one (the renderer makes it when it wakes, from the
    // values set before), so a console `set` shows in the next frame drawn.

    // "Cube", "Sphere", "Cylinder", "Capsule", "Plane" or "Quad"; setting it after waking swaps
    // the mesh drawn for that primitive.
    const std::string& meshName() const { return meshName_; }
    void setMeshName(std::string primitive);
    Color color() const;
    void setColor(Color c);
    const std::string& shader() const;
    void setShader(std::string name);
    // The game's faceted look; false shades round meshes smooth.
    bool flatShading() const;
    void setFlatShading(bool flat);

    // The mesh drawn: the primitive meshName() names unless code handed it another.
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) override;

protected:
    void awake() override;

private:
    // The first material, when there is one.
    Material* firstMaterial() const;
    void usePrimitive();
    void warnOfUnknownShader() const;

    std::string meshName_ = "Cube";
    Color color_ = Color::white();    // for the material made at wake
    std::string shader_ = "Standard"; // for the material made at wake
    bool flatShading_ = true;         // for the material made at wake
    std::shared_ptr<Mesh> sharedMesh_;

    PropertyField<&MeshRenderer::meshName, &MeshRenderer::setMeshName> meshField_{this};
    PropertyField<&MeshRenderer::color, &MeshRenderer::setColor> colorField_{this};
    PropertyField<&MeshRenderer::shader, &MeshRenderer::setShader> shaderField_{this};
    PropertyField<&MeshRenderer::flatShading, &MeshRenderer::setFlatShading> flatShadingField_{
        this};
};

} // namespace vyr
