#include "platform/ads/LocalAdsService.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

#include <nlohmann/json.hpp>

#include <cassert>

namespace vyr {

using nlohmann::json;

namespace {

// With 0.00005 s left an overlay counts as finished; with 0.001 s left it stays for another frame.
constexpr float kEndTolerance = 1e-4f; // seconds

// Any new press this frame: a key, a mouse or gamepad button, or a finger landing.
bool playerPressed(const Input& input) {
    if (input.anyKeyDown())
        return true;
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began)
            return true;
    return false;
}

} // namespace

LocalAdsService::LocalAdsService(World& world, AdsSettings settings,
                                 std::unique_ptr<AnalyticsLog> log)
    : world_(world)
    , settings_(settings)
    , log_(std::move(log)) {
    // Tests the member, because the move has already emptied the parameter.
    assert(log_ && "the ads service records to a log (\":memory:\" when not kept)");
    world_.services().set<AdsService>(this);
    world_.addSystem(this);
}

LocalAdsService::~LocalAdsService() {
    world_.removeSystem(this);
    // Another service may have taken the slot since; only our own entry is cleared.
    if (world_.services().get<AdsService>() == this)
        world_.services().set<AdsService>(nullptr);
}

std::unique_ptr<LocalAdsService> LocalAdsService::create(World& world, const AdsSettings& settings,
                                                         const std::filesystem::path& logFile) {
    // Callers must expect null here: with ads off nothing is registered and the log is not opened.
    if (!settings.enabled) {
        log::info("Ads are off: no ads service in this run");
        return nullptr;
    }
    return std::make_unique<LocalAdsService>(world, settings, AnalyticsLog::open(logFile));
}

void LocalAdsService::append(std::string_view call, std::string args) {
    append(call, call, std::move(args));
}

void LocalAdsService::append(std::string_view call, std::string_view event, std::string args) {
    const Time& t = world_.time();
    log_->append(t.timeAsDouble(), t.unscaledTimeAsDouble(), call, event, std::move(args));
}

void LocalAdsService::showBanner() {
    bannerShown_ = true;
    append("showBanner", "{}");
}

void LocalAdsService::hideBanner() {
    bannerShown_ = false;
    append("hideBanner", "{}");
}

void LocalAdsService::showInterstitial(AdMoment moment) {
    interstitial(true, moment);
}

void LocalAdsService::showInterstitial() {
    interstitial(false, AdMoment::Loading);
}

// Logs the request even when it is refused, with "shown" telling which. With overlays off "shown"
// is still true, but nothing opens, so the service is not busy afterwards. Without a moment the
// Loading value is a mere filler that hasMoment marks as unset.
void LocalAdsService::interstitial(bool hasMoment, AdMoment moment) {
    // One ad at a time: an interstitial is not ready while another ad is up.
    const bool shown = !busy();
    json args = json::object();
    if (hasMoment)
        args["moment"] = adMomentName(moment);
    args["shown"] = shown;
    append("showInterstitial", args.dump());
    if (shown && settings_.overlays)
        showOverlay(AdOverlayKind::Interstitial, settings_.interstitialSeconds, hasMoment, moment);
}

bool LocalAdsService::isRewardedVideoAvailable() {
    const bool available = readyForVideo();
    append("isRewardedVideoAvailable", json{{"available", available}}.dump());
    return available;
}

void LocalAdsService::requestRewardedVideo(RewardType kind, int amount) {
    // Stored before the availability test, so even a refused request replaces the kind and amount
    // that a running video's result will carry.
    latestKind_ = kind;
    latestAmount_ = amount;
    const bool played = readyForVideo();
    append("requestRewardedVideo",
           json{{"kind", rewardTypeName(kind)}, {"amount", amount}, {"played", played}}.dump());
    if (!played)
        return;
    if (settings_.overlays)
        showOverlay(AdOverlayKind::RewardedVideo, settings_.videoSeconds, false, AdMoment::Loading);
    else
        videoEndsNextFrame_ = true;
}

void LocalAdsService::registerCanvas(GameObject& canvas) {
    canvas_ = &canvas;
    append("registerCanvas", json{{"object", canvas.path()}}.dump());
}

void LocalAdsService::record(std::string_view name, std::span<const AnalyticsParam> params) {
    log::info("Analytics event: {}", name);
    json args = json::object();
    args["name"] = name;
    if (!params.empty()) {
        json& values = args["params"] = json::object();
        for (const AnalyticsParam& p : params)
            std::visit([&](const auto& v) { values[std::string(p.name)] = v; }, p.value);
    }
    append("recordEvent", name, args.dump());
}

bool LocalAdsService::busy() const {
    return overlay_.kind != AdOverlayKind::None || videoEndsNextFrame_;
}

void LocalAdsService::showOverlay(AdOverlayKind kind, float seconds, bool hasMoment,
                                  AdMoment moment) {
    overlay_.kind = kind;
    overlay_.hasMoment = hasMoment;
    overlay_.moment = moment;
    overlay_.remainingSeconds = seconds;
    overlay_.durationSeconds = seconds;
    overlay_.dismissed = false;
}

void LocalAdsService::closeOverlay(bool dismissed) {
    // The kind is saved and the overlay cleared before endVideo runs, because the result's
    // listeners may ask for another ad at once; with the old kind still set, busy() would refuse
    // it.
    const AdOverlayKind kind = overlay_.kind;
    overlay_.kind = AdOverlayKind::None;
    overlay_.remainingSeconds = 0;
    overlay_.dismissed = dismissed;
    if (kind == AdOverlayKind::RewardedVideo)
        endVideo(dismissed ? RewardVideoResults::Skipped : settings_.videoOutcome);
}

void LocalAdsService::dismissOverlay() {
    if (overlay_.kind != AdOverlayKind::None)
        closeOverlay(true);
}

void LocalAdsService::endVideo(RewardVideoResults outcome) {
    // The network confirms only a reward: a skipped or failed video is logged, not raised.
    const bool raised = outcome == RewardVideoResults::Completed;
    // Logged before the listeners run, so records of calls they make follow the result that caused
    // them.
    append("rewardedVideoResult", json{{"outcome", rewardVideoResultName(outcome)},
                                       {"kind", rewardTypeName(latestKind_)},
                                       {"amount", latestAmount_},
                                       {"raised", raised}}
                                      .dump());
    if (raised)
        rewardedVideoResult.invoke(outcome, latestKind_, latestAmount_);
}

void LocalAdsService::beginFrame(float unscaledDeltaTime) {
    // The flag drops before the result goes out, so a listener may request the next video; that
    // one then ends a frame later.
    if (videoEndsNextFrame_) {
        videoEndsNextFrame_ = false;
        endVideo(settings_.videoOutcome);
    }
    if (overlay_.kind == AdOverlayKind::None)
        return;
    // A press is tested before the countdown, so a video dismissed in its very last frame still
    // counts as skipped.
    if (const Input* input = world_.services().get<Input>(); input && playerPressed(*input)) {
        closeOverlay(true);
        return;
    }
    // Counts unscaled time, so an ad runs out even while the game's clock stands still.
    overlay_.remainingSeconds -= unscaledDeltaTime;
    // Frame times summed in floats fall a hair short of a whole number of seconds.
    if (overlay_.remainingSeconds <= kEndTolerance)
        closeOverlay(false);
}

} // namespace vyr
