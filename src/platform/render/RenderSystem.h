#pragma once
// The rendering service of a world: after LateUpdate it runs the visibility pass (always, also
// headless), then hands the frame to the backend to draw, if there is one, and empties the GUI
// queue. Registers itself, its RenderSettings and its Gui in the world's services.

#include "platform/engine/EngineSystem.h"
#include "platform/render/Gui.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VisibilityPass.h"

#include <memory>

namespace vyr {

class World;

class RenderSystem final : public EngineSystem {
public:
    // Without a backend nothing is drawn (headless); visibility is the same either way.
    explicit RenderSystem(World& world, std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    int order() const override { return int(SystemOrder::Render); }
    void visibility() override;
    void render() override;

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return backend_.get(); }
    RenderSettings& settings() { return settings_; }
    Gui& gui() { return gui_; }

private:
    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    Gui gui_;
    VisibilityPass visibility_;
};

} // namespace vyr
