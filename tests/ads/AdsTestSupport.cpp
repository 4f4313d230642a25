/*
 * Hosts a world where input is polled through a registered system and one local ads service at a
 * time, whose rewarded results are collected for the tests.
 */
#include "ads/AdsTestSupport.h"

namespace vyr::test {

AdsSettings instantAds() {
    AdsSettings s;
    s.overlays = false;
    return s;
}

AdsTest::AdsTest() {
    world.services().set<Input>(&input);
    world.addSystem(&poll_);
}

AdsTest::~AdsTest() {
    ads.reset();
    world.removeSystem(&poll_);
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

void AdsTest::frames(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        world.frame(seconds);
}

} // namespace vyr::test
