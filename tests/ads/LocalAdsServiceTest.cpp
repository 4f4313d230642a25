// The local ads service as the game's buttons and screens meet it: present or absent, videos
// ready or not and how they end, overlays that count down in real time and close at a tap, and
// the instant mode of headless runs.

#include "ads/AdsTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace vyr::test {
namespace {

using nlohmann::json;

// Searches from the newest record back, so earlier calls of the same name do not matter. If there
// is none, the test is marked as failed and null JSON is returned.
json argsOfLast(const LocalAdsService& ads, std::string_view call) {
    for (auto it = ads.analytics().rbegin(); it != ads.analytics().rend(); ++it)
        if (it->call == call)
            return json::parse(it->args);
    ADD_FAILURE() << "no " << call << " recorded";
    return {};
}

TEST_F(AdsTest, TurnedOffThereIsNoServiceToCall) {
    AdsSettings off;
    off.enabled = false;
    // Creation gives null when ads are disabled and registers nothing, so game code that looks the
    // service up must cope with finding none.
    EXPECT_EQ(LocalAdsService::create(world, off, ":memory:"), nullptr);
    EXPECT_EQ(world.services().get<AdsService>(), nullptr);

    useAds(instantAds());
    EXPECT_EQ(world.services().get<AdsService>(), ads.get());
    ads.reset();
    EXPECT_EQ(world.services().get<AdsService>(), nullptr);
    // A frame after the reset shows that the world no longer calls into the destroyed service.
    frames(1); // it left the frame too
}

TEST_F(AdsTest, CompletedVideoRaisesTheResultAtTheNextFrameWithTheLatestRequest) {
    useAds(instantAds());
    ASSERT_TRUE(ads->isRewardedVideoAvailable());
    ads->requestRewardedVideo(RewardType::Cash, 200);
    EXPECT_TRUE(results().empty()) << "raised inside the request";
    EXPECT_FALSE(ads->isRewardedVideoAvailable()) << "a second video while one is pending";
    // A request while a video is under way plays nothing, but its kind and amount are the
    // latest, and the result carries them.
    ads->requestRewardedVideo(RewardType::Purchase, 1);
    EXPECT_FALSE(argsOfLast(*ads, "requestRewardedVideo")["played"].get<bool>());
    frames(1);
    EXPECT_EQ(results(),
              (std::vector<Result>{{RewardVideoResults::Completed, RewardType::Purchase, 1}}));
    // More frames must not raise the same result again, and once it is delivered the next video
    // can be requested.
    frames(5);
    EXPECT_EQ(results().size(), 1u);
    EXPECT_TRUE(ads->isRewardedVideoAvailable());
}

TEST_F(AdsTest, UnavailableVideoPlaysNothingAndNoResultEverArrives) {
    // With no video ready, the request is still logged, with played false, but ten frames bring no
    // result. A caller that waits for one would wait forever, hence the availability check.
    AdsSettings s = instantAds();
    s.videoAvailable = false;
    useAds(s);
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    ads->requestRewardedVideo(RewardType::Purchase, 1);
    frames(10);
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(argsOfLast(*ads, "requestRewardedVideo"),
              (json{{"kind", "Purchase"}, {"amount", 1}, {"played", false}}));
}

// An ending set for the video, and whether subscribers of the result should hear of it.
struct OutcomeCase {
    const char* name;
    RewardVideoResults outcome;
    bool raised;
};

class VideoOutcomes : public AdsTest, public testing::WithParamInterface<OutcomeCase> {};

// Only a confirmed reward reaches game code; every ending is in the log.
TEST_P(VideoOutcomes, ReachGameCodeOnlyWhenTheRewardIsConfirmed) {
    const OutcomeCase& c = GetParam();
    AdsSettings s = instantAds();
    s.videoOutcome = c.outcome;
    useAds(s);
    ads->requestRewardedVideo(RewardType::Cash, 250);
    // The result is due at the first frame after the request; the second would show one raised
    // twice.
    frames(2);
    EXPECT_EQ(results().size(), c.raised ? 1u : 0u);
    EXPECT_EQ(argsOfLast(*ads, "rewardedVideoResult"),
              (json{{"outcome", rewardVideoResultName(c.outcome)},
                    {"kind", "Cash"},
                    {"amount", 250},
                    {"raised", c.raised}}));
}

const OutcomeCase kOutcomes[] = {
    {.name = "Completed", .outcome = RewardVideoResults::Completed, .raised = true},
    {.name = "Skipped", .outcome = RewardVideoResults::Skipped, .raised = false},
    {.name = "Failed", .outcome = RewardVideoResults::Failed, .raised = false},
};

INSTANTIATE_TEST_SUITE_P(Ads, VideoOutcomes, testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, WithoutOverlaysEveryAdPassesAtOnceButIsStillRecorded) {
    useAds(instantAds());
    ads->showInterstitial(AdMoment::Pause);
    // Checked without running a frame: the call itself must leave no overlay behind.
    EXPECT_EQ(ads->overlay().kind, AdOverlayKind::None);
    ads->showInterstitial(AdMoment::Fail);
    ads->showInterstitial();
    EXPECT_EQ(ads->analytics().size(), 3u);
    // The last call named no moment, so its record has no moment key at all, rather than an empty
    // one.
    EXPECT_EQ(argsOfLast(*ads, "showInterstitial"), (json{{"shown", true}}));
    EXPECT_EQ(json::parse(ads->analytics()[0].args), (json{{"moment", "pause"}, {"shown", true}}));
}

TEST_F(AdsTest, InterstitialOverlayCountsDownInRealTimeEvenInThePause) {
    AdsSettings s;
    // With 1 s on the clock, 30 frames of 0.02 s use up 0.6 and leave 0.4. The next 20 use up the
    // rest, and the overlay closes. Game time stands at zero scale throughout, so a countdown on
    // game time would never move.
    s.interstitialSeconds = 1;
    useAds(s);
    world.time().setTimeScale(0); // the pause screen's interstitial comes with time stopped
    ads->showInterstitial(AdMoment::Pause);
    ASSERT_EQ(ads->overlay().kind, AdOverlayKind::Interstitial);
    EXPECT_TRUE(ads->overlay().hasMoment);
    EXPECT_EQ(ads->overlay().moment, AdMoment::Pause);
    EXPECT_FALSE(ads->isRewardedVideoAvailable()) << "one ad at a time";
    // An interstitial asked for while another is up is refused, not queued, and the log says so
    // with shown false.
    ads->showInterstitial(AdMoment::Next);
    EXPECT_FALSE(argsOfLast(*ads, "showInterstitial")["shown"].get<bool>());
    frames(30, 0.02);
    EXPECT_NEAR(ads->overlay().remainingSeconds, 0.4f, 1e-4f);
    frames(20, 0.02);
    EXPECT_EQ(ads->overlay().kind, AdOverlayKind::None);
    // Tells an overlay that ran out from one that was closed by a press.
    EXPECT_FALSE(ads->overlay().dismissed);
}

TEST_F(AdsTest, VideoWatchedToTheEndCompletesAfterItsSeconds) {
    AdsSettings s;
    s.videoSeconds = 2;
    useAds(s);
    ads->requestRewardedVideo(RewardType::Coins, 5);
    ASSERT_EQ(ads->overlay().kind, AdOverlayKind::RewardedVideo);
    // 119 frames make about 1.983 s, just short of the video's 2 s, and two more make about 2.017
    // s. Frame 120 itself is not checked, since rounding could put it on either side of the limit.
    frames(119);
    EXPECT_TRUE(results().empty());
    frames(2);
    EXPECT_EQ(results(),
              (std::vector<Result>{{RewardVideoResults::Completed, RewardType::Coins, 5}}));
    EXPECT_EQ(ads->overlay().kind, AdOverlayKind::None);
}

// One press of some input device that should close the overlay.
struct DismissCase {
    const char* name;
    InputEvent press;
};

class DismissingAnOverlay : public AdsTest, public testing::WithParamInterface<DismissCase> {};

TEST_P(DismissingAnOverlay, ClosesItAtOnceAndSkipsTheVideo) {
    // Default settings keep overlays on, unlike those of the headless helper, so there is
    // something to dismiss.
    useAds(AdsSettings{});
    ads->requestRewardedVideo(RewardType::Purchase, 1);
    frames(3);
    ASSERT_EQ(ads->overlay().kind, AdOverlayKind::RewardedVideo);
    // The press is pushed between frames, and the single frame after it must both poll the input
    // and close the overlay.
    input.push(GetParam().press);
    frames(1);
    EXPECT_EQ(ads->overlay().kind, AdOverlayKind::None);
    EXPECT_TRUE(ads->overlay().dismissed);
    EXPECT_TRUE(results().empty()) << "a skipped video confirms no reward";
    // The skipped ending is logged even though no subscriber was told of it.
    EXPECT_EQ(argsOfLast(*ads, "rewardedVideoResult")["outcome"], "Skipped");
}

// Keyboard, pointer and touch each get a case, as each arrives as a different kind of input event.
const DismissCase kDismissals[] = {
    {.name = "AnyKey", .press = input_event::KeyDown{Key::Space}},
    {.name = "Click", .press = input_event::PointerDown{0, {640, 360}}},
    {.name = "Touch", .press = input_event::TouchBegin{3, {100, 200}}},
};

INSTANTIATE_TEST_SUITE_P(Ads, DismissingAnOverlay, testing::ValuesIn(kDismissals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, BannerAndCanvasAreKeptForTheRenderer) {
    useAds(instantAds());
    GameObject& canvas = world.createObject("Canvas");
    ads->registerCanvas(canvas);
    ads->showBanner();
    EXPECT_TRUE(ads->bannerShown());
    EXPECT_EQ(ads->canvas(), &canvas);
    ads->hideBanner();
    EXPECT_FALSE(ads->bannerShown());
    EXPECT_EQ(argsOfLast(*ads, "registerCanvas"), (json{{"object", "Canvas"}}));
    // The object is destroyed while still registered. The service must then answer null, not hand
    // the renderer a pointer to a dead object.
    world.destroyImmediate(canvas);
    EXPECT_EQ(ads->canvas(), nullptr);
}

TEST_F(AdsTest, EventsAreRecordedWithTheirParameters) {
    useAds(instantAds());
    ads->recordEvent("lvlcp_1");
    // Text, whole and fractional values go in together and must come back with their types kept.
    // They sit under a params key, which the event without parameters above does not have.
    ads->recordEvent("store", {{"item", "ch_3"}, {"price", 1500}, {"share", 0.25}});
    const auto& records = ads->analytics();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].call, "recordEvent");
    EXPECT_EQ(json::parse(records[0].args), (json{{"name", "lvlcp_1"}}));
    EXPECT_EQ(json::parse(records[1].args),
              (json{{"name", "store"},
                    {"params", {{"item", "ch_3"}, {"price", 1500}, {"share", 0.25}}}}));
}

} // namespace
} // namespace vyr::test
