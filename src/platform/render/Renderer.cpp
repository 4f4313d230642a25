/*
 * Keeps a renderer in step with its record in RendererTable: enabling adds the record, disabling
 * or destruction removes it, and a new bounds mesh or visibility flag is copied into it.
 * listIndex_ links the two. Changes of visibility go on to the object's VisibilityListeners, whose
 * callbacks may alter the object while the loop over its components is running.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/RendererTable.h"
#include "platform/render/VisibilityListener.h"

#include <cassert>

namespace vyr {

std::shared_ptr<Material> Renderer::material() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return RendererTable::instance().renderers;
}

Renderer::~Renderer() {
    if (listIndex_ >= 0)
        unlist();
}

void Renderer::unlist() {
    RendererTable& table = RendererTable::instance();
    assert(listIndex_ >= 0 && size_t(listIndex_) < table.renderers.size() &&
           table.renderers[size_t(listIndex_)] == this);
    // Swap-remove keeps enabling and disabling thousands of props cheap.
    table.remove(listIndex_);
    listIndex_ = -1;
}

void Renderer::onEnable() {
    assert(listIndex_ < 0);
    RendererRecord record;
    record.world = &world();
    record.object = &gameObject();
    // The bounds mesh may have been set before enabling, when there was no record to write to, so
    // it is copied from the renderer here.
    record.fromMesh = boundsFromMesh_;
    record.mesh = boundsMesh_;
    record.visible = visible_;
    listIndex_ = RendererTable::instance().add(*this, record);
    // Comes last, so a subclass that calls setBoundsMesh() in its hook already has a record to
    // update.
    onRendererEnable();
}

void Renderer::setBoundsMesh(const Mesh* mesh) {
    boundsFromMesh_ = true;
    boundsMesh_ = mesh;
    if (listIndex_ >= 0) {
        RendererRecord& record = RendererTable::instance().records[size_t(listIndex_)];
        record.fromMesh = true;
        record.mesh = mesh;
        // The new mesh may carry the same version number as the old one, which refresh() would
        // take for no change.
        record.stale = true;
    }
}

void Renderer::onDisable() {
    // Unlisting first sets listIndex_ to -1, so setVisible() below writes to no record.
    unlist();
    // A renderer that stops drawing leaves every camera's view; an object on its way out is
    // not told.
    if (visible_ && !gameObject().destroyPending())
        setVisible(false);
    // Covers the object being destroyed, for which setVisible() was skipped.
    visible_ = false;
    onRendererDisable();
}

void Renderer::setVisible(bool visible) {
    visible_ = visible;
    if (listIndex_ >= 0)
        RendererTable::instance().records[size_t(listIndex_)].visible = visible;
    // By index: a listener may add components.
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->alive())
            continue;
        if (auto* listener = dynamic_cast<VisibilityListener*>(c)) {
            if (visible)
                listener->onBecameVisible();
            else
                listener->onBecameInvisible();
            // A listener may have destroyed this object or disabled this renderer.
            if (!alive() || visible_ != visible)
                return;
        }
    }
}

} // namespace vyr
