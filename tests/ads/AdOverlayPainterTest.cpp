// What the window shows of an ad: the full-screen card in front of the game's own GUI with its
// time bar running down, the banner strip, and nothing once the ad is gone.

#include "platform/app/AdOverlayPainter.h"
#include "ads/AdsTestSupport.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace vyr::test {
namespace {

// Keeps the GUI items of the last frame drawn.
class GuiCapture final : public RenderBackend {
public:
    explicit GuiCapture(std::vector<Gui::Item>& out)
        : out_(out) {}
    void drawFrame(const World&, const RenderSettings&, Gui& gui) override {
        out_ = gui.sortedItems();
    }

private:
    std::vector<Gui::Item>& out_;
};

class AdOverlayPainterTest : public AdsTest {
protected:
    AdOverlayPainterTest() {
        Screen::setSize(1280, 720);
        AdsSettings s;
        s.interstitialSeconds = 2;
        useAds(s);
        painter = std::make_unique<AdOverlayPainter>(world, *ads, render);
    }
    ~AdOverlayPainterTest() override { painter.reset(); }

    // The items in front of everything, front first.
    std::vector<Gui::Item> adItems() const {
        std::vector<Gui::Item> out;
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (it->depth <= AdOverlayPainter::Depth)
                out.push_back(*it);
        return out;
    }

    std::vector<Gui::Item> drawn;
    RenderSystem render{world, std::make_unique<GuiCapture>(drawn)};
    std::unique_ptr<AdOverlayPainter> painter;
};

TEST_F(AdOverlayPainterTest, AnInterstitialCoversTheScreenInFrontOfTheGamesGui) {
    ads->showInterstitial();
    render.gui().drawTexture({10, 10, 50, 50}, *Texture::white(), Color::red(), 0, {}, -500);
    frames(1);
    ASSERT_FALSE(drawn.empty());
    const Gui::Item& backdrop = drawn[1]; // behind it only the game's item
    EXPECT_EQ(drawn.front().depth, -500);
    EXPECT_EQ(backdrop.rect.width, 1280);
    EXPECT_EQ(backdrop.rect.height, 720);
    EXPECT_EQ(adItems().size(), 3u) << "backdrop, card and time bar";
}

TEST_F(AdOverlayPainterTest, TheTimeBarRunsDownWithTheAdsRealTime) {
    ads->showInterstitial();
    frames(1);
    const float full = adItems().front().rect.width;
    frames(60); // one of two seconds gone
    EXPECT_NEAR(adItems().front().rect.width, full * 0.5f, full * 0.02f);
}

TEST_F(AdOverlayPainterTest, NothingIsDrawnOnceTheAdIsDismissed) {
    ads->showInterstitial();
    frames(1);
    ads->dismissOverlay();
    frames(1);
    EXPECT_TRUE(adItems().empty());
}

TEST_F(AdOverlayPainterTest, TheBannerIsAStripAlongTheBottomEdge) {
    ads->showBanner();
    frames(1);
    const auto items = adItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].rect.y + items[0].rect.height, 720);
    EXPECT_EQ(items[0].rect.width, 1280);
    ads->hideBanner();
    frames(1);
    EXPECT_TRUE(adItems().empty());
}

} // namespace
} // namespace vyr::test
