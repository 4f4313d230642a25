// Starting the real game on a profile it must not use: an empty --profile, a profile another game
// holds, a FIFO. Each is one line and a non-zero exit at once, and no profile anywhere is written.

#include "platform/prefs/SqlitePrefs.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vyr {
namespace {

struct LaunchCase {
    const char* name;
    // Prepares the folder and gives the --profile value; may hold the profile open in `held`.
    std::string (*prepare)(const std::filesystem::path& dir, std::unique_ptr<SqlitePrefs>& held);
    int exitCode;
    const char* says;
};

const LaunchCase kLaunchCases[] = {
    {.name = "EmptyProfileName",
     .prepare = [](const std::filesystem::path&,
                   std::unique_ptr<SqlitePrefs>&) { return std::string(); },
     .exitCode = 2,
     .says = "--profile: the file name is empty"},
    {.name = "ProfileHeldByAnotherGame",
     .prepare =
         [](const std::filesystem::path& dir, std::unique_ptr<SqlitePrefs>& held) {
             held = SqlitePrefs::open(dir / "held.db");
             held->setInt("vyr_cash", 800);
             return (dir / "held.db").string();
         },
     .exitCode = 1,
     .says = "is in use by another running game"},
    {.name = "Fifo",
     .prepare =
         [](const std::filesystem::path& dir, std::unique_ptr<SqlitePrefs>&) {
             mkfifo((dir / "fifo.db").c_str(), 0644);
             return (dir / "fifo.db").string();
         },
     .exitCode = 1,
     .says = "is a FIFO, not a profile file"},
};

class ProfileLaunchTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(ProfileLaunchTest, RefusesInOneLineWithANonZeroExitAndWritesNoProfile) {
    const LaunchCase& c = GetParam();
    test::ScratchDir dir;
    std::unique_ptr<SqlitePrefs> held;
    const std::string profile = c.prepare(dir.path(), held);
    // Every fallback points into the scratch folder, so a quiet fallback would show there.
    const auto home = dir.path() / "home";
    const test::ChildExit r =
        test::runChild({.args = {VYR_BINARY, "--headless", "--scene", "Gameplay", "--seconds", "1",
                                 "--profile", profile},
                        .env = {{"HOME", home.string()},
                                {"XDG_DATA_HOME", (home / "xdg").string()},
                                {"VYR_PROFILE", (dir.path() / "env.db").string()}},
                        .mergeOutput = true});
    ASSERT_NE(r.code, -1) << "ended by signal " << r.signal;
    EXPECT_EQ(r.code, c.exitCode) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_FALSE(std::filesystem::exists(home)) << "a fallback profile was made";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "env.db")) << "a fallback profile was made";
    if (held) {
        held.reset();
        EXPECT_EQ(SqlitePrefs::open(profile)->getInt("vyr_cash"), 800);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileLaunchTest, testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
