// The real game killed at each durable write of its profile, during a first run and during the
// first mission in the city: whatever the moment, the next run finds a complete, consistent
// profile. Every first-run value is there with its starting value once its guard is, and the
// mission's progress and reward are there together or not at all. The kills are placed by the
// profile's own commit count (VYR_KILL_AFTER_COMMITS), never by timing.

#include "platform/prefs/SqlitePrefs.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace vyr {
namespace {

// The first mission played as a player would (assets/scripts/mission0.json), long enough for the
// reward to be paid.
constexpr const char* kMissionSeconds = "36";

// The game, headless, in the city with the mission's script, on `profile`; `killAfter` is the
// hook's value ("0" counts the commits without killing).
test::ChildExit playCity(const std::filesystem::path& profile, const std::string& killAfter,
                         const char* seconds, bool withScript) {
    test::ChildProcess game{
        .args = {VYR_BINARY, "--headless", "--scene", "Gameplay", "--seconds", seconds, "--profile",
                 profile.string()},
        .env = {{"VYR_KILL_AFTER_COMMITS", killAfter}, {"VYR_PROFILE", std::nullopt}},
        .mergeOutput = true};
    if (withScript)
        game.args.insert(game.args.end(),
                         {"--script", std::string(VYR_TEST_ASSETS) + "/scripts/mission0.json"});
    return test::runChild(game);
}

// Each broken promise of the profile on disk, one line each; empty when it is consistent.
// `complete`: after a run that was not killed, both first runs must have happened.
std::vector<std::string> problemsOf(const std::filesystem::path& file, bool complete) {
    std::vector<std::string> found;
    const auto prefs = SqlitePrefs::open(file);
    const auto expectInt = [&](const char* key, int value) {
        if (!prefs->hasKey(key) || prefs->getInt(key, value + 1) != value)
            found.push_back(fmt::format(
                "{} is {} instead of {}", key,
                prefs->hasKey(key) ? std::to_string(prefs->getInt(key)) : "absent", value));
    };
    const bool missionDone = prefs->getInt("vyr_N_Level") == 1;
    if (complete || prefs->hasKey("firstt")) {
        expectInt("firstt", 1);
        expectInt("vyr_character0", 1);
        expectInt("vyr_levelSlctd", 0);
        expectInt("vyr_cash", missionDone ? 800 : 300);
    }
    if (complete || prefs->hasKey("default")) {
        expectInt("default", 1);
        expectInt("playerWeapon", 0);
        expectInt("Grenades", 5);
        expectInt("music", 0);
        expectInt("sound", 0);
        expectInt("Dollars", 300);
        if (prefs->getString("weaponType", "absent") != "SideArms")
            found.push_back("weaponType is " + prefs->getString("weaponType", "absent"));
    }
    if (missionDone) {
        expectInt("vyr_m2", 1);
    } else {
        for (const char* key : {"vyr_N_Level", "vyr_m2"})
            if (prefs->hasKey(key))
                found.push_back(fmt::format("{} is there without the whole mission", key));
    }
    return found;
}

TEST(ProfileKill, AGameKilledAtAnyCommitOfTheFirstRunOrTheMissionLeavesAWholeProfile) {
    // The whole run once, to count its commits and to see that it reaches the reward.
    test::ScratchDir counting;
    const test::ChildExit full =
        playCity(counting.path() / "profile.db", "0", kMissionSeconds, true);
    ASSERT_EQ(full.code, 0) << full.out;
    std::smatch count;
    ASSERT_TRUE(std::regex_search(full.out, count, std::regex(R"((\d+) durable commits)")))
        << full.out;
    const int commits = std::stoi(count[1]);
    ASSERT_TRUE(problemsOf(counting.path() / "profile.db", true).empty());
    ASSERT_EQ(SqlitePrefs::open(counting.path() / "profile.db")->getInt("vyr_N_Level"), 1)
        << "the run must reach the mission's reward within " << kMissionSeconds << " s";

    for (int k = 1; k <= commits; ++k) {
        SCOPED_TRACE(fmt::format("killed after commit {} of {}", k, commits));
        test::ScratchDir dir;
        const auto file = dir.path() / "profile.db";
        const test::ChildExit killed = playCity(file, std::to_string(k), kMissionSeconds, true);
        ASSERT_EQ(killed.signal, SIGKILL) << killed.out;
        for (const std::string& p : problemsOf(file, false))
            ADD_FAILURE() << "as the kill left it: " << p;

        // The next game starts on it; it finds the profile free and finishes any first run.
        const test::ChildExit next = playCity(file, "", "0.1", false);
        ASSERT_EQ(next.code, 0) << next.out;
        for (const std::string& p : problemsOf(file, true))
            ADD_FAILURE() << "after the next run: " << p;
    }
}

} // namespace
} // namespace vyr
