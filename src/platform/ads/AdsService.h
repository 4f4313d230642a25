#pragma once
// The advertising and analytics service as game code calls it: banner, interstitials at named
// moments, rewarded videos with a result event, the scene's canvas and analytics events. Game
// code finds it with world.services().get<AdsService>() and skips every ads step when it is null.

#include "platform/ads/AdMoment.h"
#include "platform/ads/AnalyticsRecord.h"
#include "platform/ads/RewardType.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace vyr {

class GameObject;

struct AnalyticsParam {
    std::string_view name;
    std::variant<int64_t, double, std::string_view> value;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void showBanner() = 0;
    // Hides and releases the banner.
    virtual void hideBanner() = 0;
    // Shows an interstitial if one is ready.
    virtual void showInterstitial(AdMoment moment) = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    // Remembers kind and amount and plays a video if one is ready. The result event is raised
    // later, at a frame start, and only when the reward is confirmed.
    virtual void requestRewardedVideo(RewardType kind, int amount) = 0;
    // Tells the service which object is the current scene's main canvas.
    virtual void registerCanvas(GameObject& canvas) = 0;

    void recordEvent(std::string_view name, std::initializer_list<AnalyticsParam> params = {}) {
        record(name, std::span<const AnalyticsParam>(params.begin(), params.size()));
    }
    virtual void record(std::string_view name, std::span<const AnalyticsParam> params) = 0;

    // Every call and event of this run, in order (the state dump lists them).
    virtual const std::vector<AnalyticsRecord>& analytics() const = 0;

    // Raised with the outcome and the kind and amount of the latest request. Subscribers must
    // unsubscribe before they are destroyed.
    Event<RewardVideoResults, RewardType, int> rewardedVideoResult;
};

} // namespace vyr
