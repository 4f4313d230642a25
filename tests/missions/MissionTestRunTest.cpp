// Plays mission 0 of the mission test scene in the real game executable, headless, from a fresh
// profile: the tutorial's first message is dismissed, the player walks into the mission giver and
// accepts, the mission car is put into the start trigger (the cargo boards) and then into the end
// trigger (the cargo is dropped), and the success screen ends the run with the reward paid. A
// second run walks off the shoreline instead and fails.

#include "platform/prefs/SqlitePrefs.h"
#include "support/ScriptedRun.h"

namespace vyr::test {
namespace {

using nlohmann::json;

// The runs (tests/missions/CMakeLists.txt): tests/scripts/mission0_test.json in the MissionTest
// scene for 30 s, and mission0_fail_test.json there for 12 s.
using MissionTestRun = ScriptedRun;

TEST_F(MissionTestRun, EndsOnTheSuccessScreenWithTheRewardShown) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["scene"], "MissionTest");
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    expectSuccessScreen(dump, "$500");
    const json* hud = dumpedObject(dump, "Canvas/HUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE((*hud)["active"].get<bool>()) << "the HUD makes way for the result screen";
}

TEST_F(MissionTestRun, TheCargoRodeWithTheCarAndWasDroppedAtTheDropPoint) {
    const json& dump = run_->dump;
    expectCargoDropped(dump);
    const json* giver = dumpedObject(dump, "MissionGiver0/Marker");
    ASSERT_NE(giver, nullptr);
    EXPECT_FALSE((*giver)["active"].get<bool>()) << "the accepted mission giver hides its marker";
}

TEST_F(MissionTestRun, RecordsTheMissionsStartAndCompletionEvents) {
    EXPECT_EQ(countEvents(run_->dump, "lvlstart_1"), 1) << run_->dump.at("analytics").dump(1);
    EXPECT_EQ(countEvents(run_->dump, "lvlcp_1"), 1) << run_->dump.at("analytics").dump(1);
    EXPECT_EQ(countEvents(run_->dump, "lvlfl_1"), 0);
}

TEST_F(MissionTestRun, TheProfileFileHoldsTheProgressAndTheReward) {
    // The run has ended: what it stored must be in the file, not only in the dump.
    auto prefs = SqlitePrefs::open(run_->profileFile());
    ASSERT_TRUE(prefs);
    struct Expected {
        const char* key;
        int value;
    };
    const Expected expected[] = {
        {"firstt", 1}, {"vyr_character0", 1}, {"vyr_N_Level", 1}, {"vyr_levelSlctd", 0},
        {"vyr_m2", 1}, {"vyr_cash", 800},     {"Dollars", 300},   {"Grenades", 5},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(prefs->getInt(e.key, -1000), e.value) << e.key;
        EXPECT_EQ(profileInt(run_->dump, e.key, -1000), e.value) << e.key << " in the dump";
    }
    // The tutorial is still running: its first message was only dismissed.
    EXPECT_FALSE(prefs->hasKey("vyr_Tutorial_Loop"));
    EXPECT_FLOAT_EQ(prefs->getFloat("MouseSensitivity"), 1.5f);
}

// The player leaves the shoreline twice before taking any mission: each time the failure screen
// opens 3 s later, and the failure is reported once.
using MissionFailureRun = ScriptedRun;

TEST_F(MissionFailureRun, LeavingTheShorelineOpensTheFailureScreenAndReportsItOnce) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["warnings"], json::array()) << run_->output();
    const json* failure = dumpedWidget(dump, "Canvas/Failure Screen");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE((*failure)["shown"].get<bool>()) << run_->output();
    const json* success = dumpedWidget(dump, "Canvas/Success Screen");
    ASSERT_NE(success, nullptr);
    EXPECT_FALSE((*success)["shown"].get<bool>());
    EXPECT_EQ(countEvents(dump, "lvlfl_1"), 1) << dump.at("analytics").dump(1);
    EXPECT_EQ(countEvents(dump, "lvlcp_1"), 0);
    EXPECT_EQ(profileInt(dump, "vyr_N_Level", 0), 0) << "nothing was completed";
}

} // namespace
} // namespace vyr::test
