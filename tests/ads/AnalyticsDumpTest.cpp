// The state dump lists this run's ads calls and events, so a headless run's analytics can be
// checked from its dump; without the service the list is empty.

#include "ads/AdsTestSupport.h"
#include "platform/app/StateDump.h"

#include <nlohmann/json.hpp>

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
                                        {"call", "showInterstitial"},
                                        {"args", {{"moment", "complete"}, {"shown", true}}}},
                                       {{"time", 1.0},
                                        {"realtime", 1.0},
                                        {"call", "recordEvent"},
                                        {"args", {{"name", "lvlcp_1"}}}}}));
}

TEST_F(AdsTest, StateDumpWithoutTheServiceHasAnEmptyList) {
    json dump;
    buildStateDump(world, dump);
    EXPECT_EQ(dump["analytics"], json::array());
}

} // namespace
} // namespace vyr::test
