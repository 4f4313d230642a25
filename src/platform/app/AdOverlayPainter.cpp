/*
 * Draws placeholder ads as flat tinted rectangles: a full-screen ad with a bar for the time left,
 * or else a banner along the bottom edge. It registers with the world on construction and, on each
 * render call, reads the current state from the ads service.
 */
#include "platform/app/AdOverlayPainter.h"

#include "platform/ads/LocalAdsService.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace vyr {

namespace {

// Colours of the placeholder ads: a house ad would go here in a build with a network.
constexpr Color Backdrop{0.04f, 0.04f, 0.06f, 0.92f};
constexpr Color InterstitialCard{0.95f, 0.55f, 0.12f, 1.0f};
constexpr Color VideoCard{0.45f, 0.22f, 0.78f, 1.0f};
constexpr Color TimeBar{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color Banner{0.18f, 0.2f, 0.26f, 0.95f};

} // namespace

AdOverlayPainter::AdOverlayPainter(World& world, const LocalAdsService& ads, RenderSystem& render)
    : world_(world)
    , ads_(ads)
    , render_(render) {
    world_.addSystem(this);
}

AdOverlayPainter::~AdOverlayPainter() {
    // The world is used again here, so it must outlive the painter.
    world_.removeSystem(this);
}

void AdOverlayPainter::render() {
    const AdOverlay& overlay = ads_.overlay();
    const bool full = overlay.kind != AdOverlayKind::None;
    if (!full && !ads_.bannerShown())
        return;
    // The white texel tinted is all the placeholder needs.
    const Texture& white = *Texture::white();
    Gui& gui = render_.gui();
    const float w = float(Screen::width()), h = float(Screen::height());
    if (full) {
        gui.drawTexture({0, 0, w, h}, white, Backdrop, 0, {}, Depth);
        // Leaves a margin of 15% on each side: a 1000 by 600 screen gives a 700 by 420 card at
        // (150, 90).
        const Rect card{w * 0.15f, h * 0.15f, w * 0.7f, h * 0.7f};
        gui.drawTexture(card, white,
                        overlay.kind == AdOverlayKind::RewardedVideo ? VideoCard : InterstitialCard,
                        0, {}, Depth - 1);
        // Share of the ad still to run: 6 of 30 seconds left gives 0.2 of the card's width. A
        // duration of 0 gives an empty bar instead of a division by zero.
        const float left =
            overlay.durationSeconds > 0
                ? std::clamp(overlay.remainingSeconds / overlay.durationSeconds, 0.0f, 1.0f)
                : 0.0f;
        // Scales with the screen, 16.2 at a height of 1080, but never drops below 6.
        const float barHeight = std::max(6.0f, h * 0.015f);
        gui.drawTexture({card.x, card.yMax() - barHeight, card.width * left, barHeight}, white,
                        TimeBar, 0, {}, Depth - 2);
    } else {
        gui.drawTexture({0, h - BannerHeight, w, BannerHeight}, white, Banner, 0, {}, Depth);
    }
}

} // namespace vyr
