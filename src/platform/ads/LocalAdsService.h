#pragma once
// This build's ads service: no ad network, but every call behaves as the game expects one to.
// Interstitials and rewarded videos show as full-screen overlays (drawn by the renderer from
// overlay()) or pass instantly when overlays are off, videos end as the settings say, and every
// call and analytics event goes to the analytics log.

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/AnalyticsLog.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vyr {

class World;

class LocalAdsService final : public AdsService, public EngineSystem {
public:
    // Takes its place in the world's services (as AdsService) and frame until destroyed.
    LocalAdsService(World& world, AdsSettings settings, std::unique_ptr<AnalyticsLog> log);
    ~LocalAdsService() override;
    LocalAdsService(const LocalAdsService&) = delete;
    LocalAdsService& operator=(const LocalAdsService&) = delete;

    // The service the settings ask for: none at all when they turn ads off, else one recording
    // to the analytics log at `logFile` (":memory:" for none kept).
    static std::unique_ptr<LocalAdsService> create(World& world, const AdsSettings& settings,
                                                   const std::filesystem::path& logFile);

    void showBanner() override;
    void hideBanner() override;
    void showInterstitial(AdMoment moment) override;
    void showInterstitial() override;
    // False while another ad is on screen or a video's result is still to come.
    bool isRewardedVideoAvailable() override;
    void requestRewardedVideo(RewardType kind, int amount) override;
    void registerCanvas(GameObject& canvas) override;
    void record(std::string_view name, std::span<const AnalyticsParam> params) override;
    const std::vector<AnalyticsRecord>& analytics() const override { return log_->records(); }

    const AdsSettings& settings() const { return settings_; }
    const AdOverlay& overlay() const { return overlay_; }
    bool bannerShown() const { return bannerShown_; }
    GameObject* canvas() const { return canvas_.get(); }
    const AnalyticsLog& log() const { return *log_; }

    // What a key, click or touch does to an overlay: it closes at once (a video then counts as
    // skipped). Normally done from the input of the frame.
    void dismissOverlay();

    int order() const override { return int(SystemOrder::Ads); }
    void beginFrame(float unscaledDeltaTime) override;

private:
    bool busy() const;
    bool readyForVideo() const { return settings_.videoAvailable && !busy(); }
    void showOverlay(AdOverlayKind kind, float seconds, bool hasMoment, AdMoment moment);
    void closeOverlay(bool dismissed);
    void endVideo(RewardVideoResults outcome);
    void interstitial(bool hasMoment, AdMoment moment);
    // An ads call is recorded as an event of its own name; an analytics event under its name.
    void append(std::string_view call, std::string args);
    void append(std::string_view call, std::string_view event, std::string args);

    World& world_; // its clock stamps every record
    AdsSettings settings_;
    std::unique_ptr<AnalyticsLog> log_;
    AdOverlay overlay_;        // what the renderer draws over the game
    bool bannerShown_ = false; // the banner strip the renderer draws
    Ref<GameObject> canvas_;   // the scene's main canvas; empty once its scene ends
    // Kind and amount of the latest request: the result carries these.
    RewardType latestKind_ = RewardType::Cash;
    int latestAmount_ = 0;
    // Without overlays a video ends at the next frame start, not inside the request.
    bool videoEndsNextFrame_ = false;
};

} // namespace vyr
