/*
 * Connects a world to the settings, GUI and backend owned here. The world's services hold plain
 * pointers to these members, so the destructor sets them back to null, and the world has to
 * outlive this object.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/World.h"
#include "platform/render/RenderBackend.h"

namespace vyr {

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world)
    , backend_(std::move(backend)) {
    world_.services().set<RenderSystem>(this);
    world_.services().set<RenderSettings>(&settings_);
    world_.services().set<Gui>(&gui_);
    world_.addSystem(this);
}

RenderSystem::~RenderSystem() {
    world_.removeSystem(this);
    world_.services().set<RenderSystem>(nullptr);
    world_.services().set<RenderSettings>(nullptr);
    world_.services().set<Gui>(nullptr);
}

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
}

void RenderSystem::visibility() {
    visibility_.run(world_);
}

void RenderSystem::render() {
    if (backend_)
        backend_->drawFrame(world_, settings_, gui_);
    // Done without a backend too, or items queued in a headless run would pile up.
    gui_.clear();
}

} // namespace vyr
