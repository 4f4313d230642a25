#pragma once
// Draws one mesh with its material at its object's transform: the boxes, cylinders and spheres
// every building, car and character template is made of. Scene data names a primitive and a
// colour; code may hand it any mesh and material instead.

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace vyr {

class Mesh;

class MeshRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<MeshRenderer>& t);

    // Scene data, read when the component wakes.
    std::string mesh = "Cube";       // "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"
    Color color = Color::white();    // colour of the material made for it
    std::string shader = "Standard"; // shader of the material made for it
    bool flatShading = true;         // the game's faceted look; false shades round meshes smooth

    // The mesh drawn; set from `mesh` at wake unless code set one already.
    std::shared_ptr<Mesh> sharedMesh;

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) override;

protected:
    void awake() override;
};

} // namespace vyr
