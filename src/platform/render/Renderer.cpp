#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/VisibilityListener.h"

#include <cassert>

namespace vyr {

namespace {

std::vector<Renderer*>& rendererList() {
    static std::vector<Renderer*> list;
    return list;
}

} // namespace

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
    return rendererList();
}

Renderer::~Renderer() {
    if (listIndex_ >= 0)
        unlist();
}

void Renderer::unlist() {
    auto& list = rendererList();
    assert(listIndex_ >= 0 && size_t(listIndex_) < list.size() && list[listIndex_] == this);
    // Swap-remove keeps enabling and disabling thousands of props cheap.
    Renderer* last = list.back();
    list[listIndex_] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

void Renderer::onEnable() {
    assert(listIndex_ < 0);
    auto& list = rendererList();
    listIndex_ = int(list.size());
    list.push_back(this);
    onRendererEnable();
}

void Renderer::onDisable() {
    unlist();
    // A renderer that stops drawing leaves every camera's view; an object on its way out is
    // not told.
    if (visible_ && !gameObject().destroyPending())
        setVisible(false);
    visible_ = false;
    onRendererDisable();
}

void Renderer::setVisible(bool visible) {
    visible_ = visible;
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
