#pragma once
// Puts the local ads service's screens in the window: a full-screen interstitial or rewarded
// video card with a bar that runs down with its remaining time, and the banner strip along the
// bottom edge. Queued as GUI items in front of everything else, so the game's own GUI and
// scene stay hidden behind an ad exactly as long as the service says it is on screen.

#include "platform/engine/EngineSystem.h"

namespace vyr {

class LocalAdsService;
class RenderSystem;
class World;

class AdOverlayPainter final : public EngineSystem {
public:
    // Draws what `ads` shows through `render`'s GUI; both must outlive the painter.
    AdOverlayPainter(World& world, const LocalAdsService& ads, RenderSystem& render);
    ~AdOverlayPainter() override;
    AdOverlayPainter(const AdOverlayPainter&) = delete;
    AdOverlayPainter& operator=(const AdOverlayPainter&) = delete;

    int order() const override { return int(SystemOrder::AdOverlay); }
    void render() override;

    // GUI depth of the ad items: in front of any depth game code uses.
    static constexpr int Depth = -1000000;
    static constexpr float BannerHeight = 50.0f; // pixels

private:
    World& world_;
    const LocalAdsService& ads_;
    RenderSystem& render_;
};

} // namespace vyr
