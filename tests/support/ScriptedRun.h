#pragma once
// What the scripted mission runs share: one headless run of the real game executable per test
// suite (a scene, a script of timed inputs, a length of game time, a fresh profile), and readers
// for the profile keys and analytics events of its dump.

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

// An integer profile key as the dump lists it, or `absent`.
inline int profileInt(const nlohmann::json& dump, const std::string& key, int absent) {
    const nlohmann::json& profile = dump["profile"];
    return profile.contains(key) ? profile[key].value("value", absent) : absent;
}

inline int countEvents(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const nlohmann::json& r : dump["analytics"])
        n += r["call"] == "recordEvent" && r["args"].value("name", "") == name;
    return n;
}

// A suite's tests share one run of `Script` (a path from the project's root) in `Scene` for
// `Seconds` of game time.
template <const char* Scene, const char* Script, int Seconds>
class ScriptedRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new GameRun(VYR_BINARY, std::string("--scene ") + Scene + " --seconds " +
                                           std::to_string(Seconds) + " --script '" +
                                           VYR_SOURCE_ROOT + "/" + Script + "'");
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(run_->succeeded()) << run_->output(); }
    static std::string output() { return run_->output(); }

    static inline GameRun* run_ = nullptr;
};

} // namespace vyr::test
