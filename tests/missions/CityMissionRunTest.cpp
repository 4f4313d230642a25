// Plays the first mission in the city from a fresh profile, headless, with the keys a player
// would press: the welcome message is dismissed, the player walks into the mission giver and
// accepts, walks to the mission car's driver door and boards with F, drives down the avenue into
// the start trigger (the first-aid kit boards) and on into the end trigger (the kit is dropped),
// and the success screen ends the run with the reward paid and stored.

#include "platform/prefs/SqlitePrefs.h"
#include "support/ScriptedRun.h"

namespace vyr::test {
namespace {

using nlohmann::json;

// The run: assets/scripts/mission0.json in the Gameplay scene for 180 s
// (tests/missions/CMakeLists.txt).
using CityMissionRun = ScriptedRun;

TEST_F(CityMissionRun, EndsOnTheSuccessScreenWithTheRewardShown) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["scene"], "Gameplay");
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    expectSuccessScreen(dump, "$500");
}

TEST_F(CityMissionRun, ThePlayerDroveTheMissionCarAndTheKitWasDroppedAtTheDropPoint) {
    const json& dump = run_->dump;
    const json* car = dumpedObject(dump, "MissionCar");
    ASSERT_NE(car, nullptr);
    EXPECT_GT((*car)["position"][0].get<double>(), 26.0) << "driven from x = -134 to the end";
    const json* seated = dumpedObject(dump, "MissionCar/Sit Point/Player");
    EXPECT_NE(seated, nullptr) << "the player is still at the wheel";
    expectCargoDropped(dump);
}

TEST_F(CityMissionRun, RecordsTheMissionsStartAndCompletionEventsOnce) {
    EXPECT_EQ(countEvents(run_->dump, "lvlstart_1"), 1) << run_->dump.at("analytics").dump(1);
    EXPECT_EQ(countEvents(run_->dump, "lvlcp_1"), 1) << run_->dump.at("analytics").dump(1);
    EXPECT_EQ(countEvents(run_->dump, "lvlfl_1"), 0);
}

TEST_F(CityMissionRun, TheProfileFileHoldsTheProgressAndTheReward) {
    auto prefs = SqlitePrefs::open(run_->profileFile());
    ASSERT_TRUE(prefs);
    struct Expected {
        const char* key;
        int value;
    };
    const Expected expected[] = {
        {"vyr_N_Level", 1},
        {"vyr_levelSlctd", 0},
        {"vyr_m2", 1},
        {"vyr_cash", 800}, // 300 on the first run, then the mission's 500
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(prefs->getInt(e.key, -1000), e.value) << e.key;
        EXPECT_EQ(profileInt(run_->dump, e.key, -1000), e.value) << e.key << " in the dump";
    }
}

} // namespace
} // namespace vyr::test
