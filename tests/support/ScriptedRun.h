#pragma once
// What the checks of a scripted run share: the run that their test suite is named after (a
// scene, a script of timed inputs, a length of game time, a fresh profile; see vyr_scripted_run
// in tests/CMakeLists.txt), played once by its setup test, and readers for the profile keys and
// analytics events of its dump.

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vyr::test {

// An integer profile key as the dump lists it, or `absent`.
inline int profileInt(const nlohmann::json& dump, const std::string& key, int absent) {
    const nlohmann::json& profile = dump["profile"];
    return profile.contains(key) ? profile[key].value("value", absent) : absent;
}

// How often the analytics event `name` was recorded, read from the entries' documented "event".
inline int countEvents(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const nlohmann::json& r : dump["analytics"])
        n += r["call"] == "recordEvent" && r.value("event", "") == name;
    return n;
}

// The mission was won: the success screen shows `reward` and the failure screen is hidden.
inline void expectSuccessScreen(const nlohmann::json& dump, const std::string& reward) {
    const nlohmann::json* success = dumpedWidget(dump, "Canvas/Success Screen");
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE((*success)["shown"].get<bool>());
    const nlohmann::json* shownReward = dumpedWidget(dump, "Canvas/Success Screen/Reward");
    ASSERT_NE(shownReward, nullptr);
    EXPECT_EQ((*shownReward)["text"], reward);
    const nlohmann::json* failure = dumpedWidget(dump, "Canvas/Failure Screen");
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE((*failure)["shown"].get<bool>());
}

// The start trigger rode on the mission car's mount and the first-aid kit (tagged "FirstAid")
// lies at the end trigger's drop point.
inline void expectCargoDropped(const nlohmann::json& dump) {
    EXPECT_NE(dumpedObject(dump, "MissionCar/Cargo Mount/MissionStart0"), nullptr)
        << "the start trigger was attached to the car's mount";
    const nlohmann::json* cargo = nullptr;
    for (const nlohmann::json& o : dump["objects"])
        if (o["tag"] == "FirstAid")
            cargo = &o;
    const nlohmann::json* drop = dumpedObject(dump, "MissionEnd0/DropPoint");
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(drop, nullptr);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR((*cargo)["position"][axis].get<double>(),
                    (*drop)["position"][axis].get<double>(), 1e-3);
}

// The checks of one scripted run: the test suite's name names the run, and ctest plays it (the
// setup test `<suite>.Play`) before any of them.
class ScriptedRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        run_ = new GameRun(std::filesystem::path(VYR_RUNS_DIR) / name);
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(run_->succeeded())
            << "no state dump in " << run_->dir << ": ctest plays the run first, in the setup test "
            << run_->dir.filename().string() << ".Play\n"
            << run_->output();
    }
    static std::string output() { return run_->output(); }

    static inline GameRun* run_ = nullptr;
};

} // namespace vyr::test
