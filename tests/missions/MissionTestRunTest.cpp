// Plays mission 0 of the mission test scene in the real game executable, headless, from a fresh
// profile: the tutorial's first message is dismissed, the player walks into the mission giver and
// accepts, the mission car is put into the start trigger (the cargo boards) and then into the end
// trigger (the cargo is dropped), and the success screen ends the run with the reward paid.

#include "platform/prefs/SqlitePrefs.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vyr::test {
namespace {

using nlohmann::json;

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const json* objectAt(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path)
            return &o;
    return nullptr;
}

const json* widgetAt(const json& dump, const std::string& path) {
    for (const json& w : dump["widgets"])
        if (w["path"] == path)
            return &w;
    return nullptr;
}

bool recordedEvent(const json& dump, const std::string& name) {
    for (const json& r : dump["analytics"])
        if (r["call"] == "recordEvent" && r["args"].value("name", "") == name)
            return true;
    return false;
}

class MissionTestRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir;
        const std::string command =
            std::string("'") + VYR_BINARY +
            "' --headless --scene MissionTest --seconds 30 --script '" + VYR_TEST_SCRIPTS +
            "/mission0_test.json' --profile '" + dir_->file("profile.db") + "' --dump '" +
            dir_->file("dump.json") + "' >'" + dir_->file("out.txt") + "' 2>&1";
        status_ = std::system(command.c_str());
        dump_ = new json(json::parse(readFile(dir_->file("dump.json")), nullptr, false));
    }
    static void TearDownTestSuite() {
        delete dump_;
        delete dir_;
    }
    void SetUp() override {
        ASSERT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0)
            << readFile(dir_->file("out.txt"));
        ASSERT_FALSE(dump_->is_discarded());
    }
    static std::string output() { return readFile(dir_->file("out.txt")); }

    static inline ScratchDir* dir_ = nullptr;
    static inline int status_ = -1;
    static inline json* dump_ = nullptr;
};

TEST_F(MissionTestRun, EndsOnTheSuccessScreenWithTheRewardShown) {
    const json& dump = *dump_;
    EXPECT_EQ(dump["scene"], "MissionTest");
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    const json* success = widgetAt(dump, "Canvas/Success Screen");
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE((*success)["shown"].get<bool>()) << output();
    const json* reward = widgetAt(dump, "Canvas/Success Screen/Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ((*reward)["text"], "$500");
    const json* failure = widgetAt(dump, "Canvas/Failure Screen");
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE((*failure)["shown"].get<bool>());
    const json* hud = objectAt(dump, "Canvas/HUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE((*hud)["active"].get<bool>()) << "the HUD makes way for the result screen";
}

TEST_F(MissionTestRun, TheCargoRodeWithTheCarAndWasDroppedAtTheDropPoint) {
    const json& dump = *dump_;
    const json* start = objectAt(dump, "MissionCar/Cargo Mount/MissionStart0");
    ASSERT_NE(start, nullptr) << "the start trigger was attached to the car's mount";
    const json* cargo = nullptr;
    for (const json& o : dump["objects"])
        if (o["tag"] == "FirstAid")
            cargo = &o;
    const json* drop = objectAt(dump, "MissionEnd0/DropPoint");
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(drop, nullptr);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR((*cargo)["position"][axis].get<double>(),
                    (*drop)["position"][axis].get<double>(), 1e-3);
    const json* giver = objectAt(dump, "MissionGiver0/Marker");
    ASSERT_NE(giver, nullptr);
    EXPECT_FALSE((*giver)["active"].get<bool>()) << "the accepted mission giver hides its marker";
}

TEST_F(MissionTestRun, RecordsTheMissionsStartAndCompletionEvents) {
    EXPECT_TRUE(recordedEvent(*dump_, "lvlstart_1")) << dump_->at("analytics").dump(1);
    EXPECT_TRUE(recordedEvent(*dump_, "lvlcp_1")) << dump_->at("analytics").dump(1);
    EXPECT_FALSE(recordedEvent(*dump_, "lvlfl_1"));
}

TEST_F(MissionTestRun, TheProfileFileHoldsTheProgressAndTheReward) {
    // The run has ended: what it stored must be in the file, not only in the dump.
    auto prefs = SqlitePrefs::open(dir_->file("profile.db"));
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
        EXPECT_EQ((*dump_)["profile"][e.key].value("value", -1000), e.value)
            << e.key << " in the dump";
    }
    // The tutorial is still running: its first message was only dismissed.
    EXPECT_FALSE(prefs->hasKey("vyr_Tutorial_Loop"));
    EXPECT_FLOAT_EQ(prefs->getFloat("MouseSensitivity"), 1.5f);
}

} // namespace
} // namespace vyr::test
