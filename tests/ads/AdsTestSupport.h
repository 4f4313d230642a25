#pragma once
// The test world with polled input, as in the game, and the local ads service built from
// settings a test chooses, recording to a log the test can read back.

#include "platform/ads/LocalAdsService.h"
#include "platform/input/Input.h"
#include "support/InputPoll.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace vyr::test {

using Result = std::tuple<RewardVideoResults, RewardType, int>;

class AdsTest : public testing::Test, public TestWorld {
protected:
    // Replaces the service; `overlays` off unless a test wants them.
    LocalAdsService& useAds(AdsSettings settings, const std::filesystem::path& log = ":memory:");
    // Every result raised since the service was made.
    const std::vector<Result>& results() const { return results_; }

    Input input;
    WorldInput poll{world, input};
    std::unique_ptr<LocalAdsService> ads;

private:
    std::vector<Result> results_;
};

// Settings of a headless run: no overlays.
AdsSettings instantAds();

} // namespace vyr::test
