// The state dump lists this run's ads calls and events, so a headless run's analytics can be
// checked from its dump; without the service the list is empty.

#include "ads/AdsTestSupport.h"
#include "platform/app/StateDump.h"
#include "platform/engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vyr::test {
namespace {

using nlohmann::json;

TEST_F(AdsTest, StateDumpListsEachCallWithTimeAndArguments) {
    useAds(instantAds());
    frames(32, 1.0 / 32); // exactly one second in binary
    ads->showInterstitial(AdMoment::Complete);
    ads->recordEvent("lvlcp_1");
    json dump;
    buildStateDump(world, dump);
    EXPECT_EQ(dump["analytics"], (json{{{"time", 1.0},
                                        {"realtime", 1.0},
                                        {"event", "showInterstitial"},
                                        {"call", "showInterstitial"},
                                        {"args", {{"moment", "complete"}, {"shown", true}}}},
                                       {{"time", 1.0},
                                        {"realtime", 1.0},
                                        {"event", "lvlcp_1"},
                                        {"call", "recordEvent"},
                                        {"args", {{"name", "lvlcp_1"}}}}}));
}

// Tools written against the dump's first form read {"time", "event"} from every entry: an
// analytics event is named by its own name, every ads call by the call.
TEST_F(AdsTest, EveryDumpedEntryNamesItsEvent) {
    useAds(instantAds());
    GameObject& canvas = world.createObject("Canvas");
    ads->registerCanvas(canvas);
    ads->showBanner();
    ads->hideBanner();
    ads->showInterstitial();
    ads->isRewardedVideoAvailable();
    ads->requestRewardedVideo(RewardType::Cash, 200);
    frames(1); // the video ends at the next frame start
    ads->recordEvent("lvlstart_1", {{"level", int64_t{1}}});
    ads->recordEvent("lvlfl_1");
    json dump;
    buildStateDump(world, dump);
    std::vector<std::pair<std::string, std::string>> events;
    for (const json& entry : dump["analytics"]) {
        ASSERT_TRUE(entry.contains("time")) << entry;
        events.emplace_back(entry.at("event"), entry.at("call"));
    }
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{
                          {"registerCanvas", "registerCanvas"},
                          {"showBanner", "showBanner"},
                          {"hideBanner", "hideBanner"},
                          {"showInterstitial", "showInterstitial"},
                          {"isRewardedVideoAvailable", "isRewardedVideoAvailable"},
                          {"requestRewardedVideo", "requestRewardedVideo"},
                          {"rewardedVideoResult", "rewardedVideoResult"},
                          {"lvlstart_1", "recordEvent"},
                          {"lvlfl_1", "recordEvent"}}));
}

TEST_F(AdsTest, StateDumpWithoutTheServiceHasAnEmptyList) {
    json dump;
    buildStateDump(world, dump);
    EXPECT_EQ(dump["analytics"], json::array());
}

} // namespace
} // namespace vyr::test
