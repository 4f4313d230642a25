#include "ads/AdsTestSupport.h"

namespace vyr::test {

AdsSettings instantAds() {
    AdsSettings s;
    s.overlays = false;
    return s;
}

LocalAdsService& AdsTest::useAds(AdsSettings settings, const std::filesystem::path& log) {
    // The old service goes first, since both may use one log file.
    ads.reset();
    ads = LocalAdsService::create(world, settings, log);
    results_.clear();
    ads->rewardedVideoResult.subscribe(
        [this](RewardVideoResults outcome, RewardType kind, int amount) {
            results_.emplace_back(outcome, kind, amount);
        });
    return *ads;
}

} // namespace vyr::test
