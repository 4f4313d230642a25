#pragma once
// The base of everything drawn in the world (meshes, lines, trails, particles, sprites). The
// visibility pass tests each enabled renderer's world bounds against every enabled camera once a
// frame, also headless; when a camera is drawn in the window, submit() adds the draw items.

#include "platform/engine/Component.h"
#include "platform/engine/math/Bounds.h"

#include <memory>
#include <vector>

namespace vyr {

class Material;
class Mesh;
class RenderQueue;

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials; // one per sub-mesh; the first is used most
    int sortingOrder = 0; // among blended items of the same queue: higher draws later (on top)

    // The first material, or null.
    std::shared_ptr<Material> material() const;
    // Replaces the first material (adds one when there is none).
    void setMaterial(std::shared_ptr<Material> m);

    // Visible to some enabled camera in this frame's visibility pass.
    bool isVisible() const { return visible_; }
    // What visibility tests, in world space.
    virtual Bounds worldBounds() const = 0;
    // Called once per camera being drawn (window only): add draw items to the queue.
    virtual void submit(RenderQueue& queue) = 0;

    // Every enabled renderer whose object is active, of every world, in no fixed order.
    static const std::vector<Renderer*>& enabledRenderers();

    // A world torn down ends its objects without OnDisable: leave the list here too.
    ~Renderer() override;

protected:
    // The renderer list is kept by the enable hooks, so subclasses hook in here instead.
    void onEnable() final;
    void onDisable() final;
    virtual void onRendererEnable() {}
    virtual void onRendererDisable() {}

    // For renderers whose world box is a mesh's local box through their transform (null: an
    // empty box at the object's position); call it again whenever the mesh object changes.
    // Visibility then keeps the box until the placement or the mesh's version changes instead
    // of asking worldBounds() every frame.
    void setBoundsMesh(const Mesh* mesh);

private:
    friend class VisibilityPass;
    friend class RendererTable;

    void unlist();
    // Tells the object's VisibilityListeners about a change.
    void setVisible(bool visible);

    bool visible_ = false;        // result of the last visibility pass
    bool boundsFromMesh_ = false; // setBoundsMesh() was called
    const Mesh* boundsMesh_ = nullptr;
    int listIndex_ = -1; // position in enabledRenderers() and its table, -1 when not listed
};

} // namespace vyr
