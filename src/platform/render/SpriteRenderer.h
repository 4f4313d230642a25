#pragma once
// Draws a sprite as a quad in its object's x/y plane, facing a camera that looks along +z: the
// minigame's block, platforms and backdrop. The colour tints it (the block takes the colour of
// the platform it lands on); flips mirror it about its pivot.

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace vyr {

class Material;
class Sprite;

class SpriteRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<SpriteRenderer>& t);

    std::shared_ptr<Sprite> sprite; // null draws nothing
    Color color = Color::white();   // vertex colour: tints the sprite
    bool flipX = false;             // mirror left-right about the pivot
    bool flipY = false;             // mirror top-bottom about the pivot

    // The quad in the object's local space (what submit() draws with the object's placement);
    // empty without a sprite.
    void buildMesh(Mesh& mesh) const;

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) override;

protected:
    // Without a material of its own the renderer makes a "Sprites/Default" one that shows the
    // sprite's texture.
    void awake() override;

private:
    // What the cached mesh was built from; sprites never change, so the pointer stands for it.
    struct Built {
        const Sprite* sprite = nullptr;
        Color color;
        bool flipX = false;
        bool flipY = false;
        bool operator==(const Built&) const = default;
    };

    std::shared_ptr<Material> ownMaterial_; // the default material, when it made one
    Built built_;                           // inputs of mesh_
    bool builtOnce_ = false;                // mesh_ holds a build at all
    Mesh mesh_;                             // the quad drawn by the backend
};

} // namespace vyr
