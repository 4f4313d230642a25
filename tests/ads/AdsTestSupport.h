#pragma once
// A world with input polled at frame start, as in the game, and the local ads service built
// from settings a test chooses, recording to a log the test can read back.

#include "platform/ads/LocalAdsService.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace vyr::test {

using Result = std::tuple<RewardVideoResults, RewardType, int>;

class AdsTest : public testing::Test {
protected:
    AdsTest();
    ~AdsTest() override;

    // Replaces the service; `overlays` off unless a test wants them.
    LocalAdsService& useAds(AdsSettings settings, const std::filesystem::path& log = ":memory:");
    void frames(int count, double seconds = 1.0 / 60.0);
    // Every result raised since the service was made.
    const std::vector<Result>& results() const { return results_; }

    World world;
    Input input;
    std::unique_ptr<LocalAdsService> ads;

private:
    class InputPoll final : public EngineSystem {
    public:
        explicit InputPoll(Input& input)
            : input_(input) {}
        int order() const override { return -100; }
        void beginFrame(float dt) override { input_.beginFrame(dt); }

    private:
        Input& input_;
    };

    InputPoll poll_{input};
    std::vector<Result> results_;
};

// Settings of a headless run: no overlays.
AdsSettings instantAds();

} // namespace vyr::test
