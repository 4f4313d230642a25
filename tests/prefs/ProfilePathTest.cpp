// Where the profile file is looked for: the command line, then VYR_PROFILE, then the XDG data
// folder, then the home folder.

#include "platform/prefs/ProfilePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyr {
namespace {

// The fixture saves and restores exactly these names. A test that sets another variable has to add
// it here, or the change leaks into later tests.
constexpr const char* kVariables[] = {"VYR_PROFILE", "XDG_DATA_HOME", "HOME"};

// Restores the variables this test plays with, so other tests see the real environment.
class ProfilePathTest : public testing::Test {
protected:
    ProfilePathTest() {
        for (const char* name : kVariables) {
            // The text belongs to the environment and may change with a later setenv, hence the
            // copy. An empty optional records "unset", which is not the same as set to an empty
            // string.
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs after a failed assertion as well, so a broken test doesn't pass its environment on to
    // the next one.
    ~ProfilePathTest() override {
        for (const auto& [name, value] : saved_)
            set(name.c_str(), value ? value->c_str() : nullptr);
    }
    // Null unsets the variable.
    static void set(const char* name, const char* value) {
        // The 1 lets setenv replace an existing value; with 0 the old one would stay. An empty
        // string still sets the variable.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A null pointer means the variable is unset and "" means it is set but empty. The rows need both,
// since either one has to fall through to the next source.
struct PathCase {
    const char* name;
    std::optional<std::string> cli{};
    const char* vyrProfile = nullptr;
    const char* xdgDataHome = nullptr;
    const char* home = nullptr;
    const char* expected;
};

const PathCase kPathCases[] = {
    {.name = "CommandLineWinsOverEverything",
     .cli = "/saves/rico.db",
     .vyrProfile = "/env/profile.db",
     .xdgDataHome = "/xdg",
     .home = "/home/rico",
     .expected = "/saves/rico.db"},
    {.name = "CommandLineCanAskForMemory",
     .cli = ":memory:",
     .vyrProfile = "/env/profile.db",
     .expected = ":memory:"},
    {.name = "EnvironmentWinsOverXdg",
     .vyrProfile = "/env/profile.db",
     .xdgDataHome = "/xdg",
     .home = "/home/rico",
     .expected = "/env/profile.db"},
    {.name = "EmptyEnvironmentFallsThroughToXdg",
     .vyrProfile = "",
     .xdgDataHome = "/xdg",
     .home = "/home/rico",
     .expected = "/xdg/vyrcity/profile.db"},
    {.name = "XdgWinsOverHome",
     .xdgDataHome = "/xdg",
     .home = "/home/rico",
     .expected = "/xdg/vyrcity/profile.db"},
    {.name = "UnsetXdgFallsThroughToHome",
     .home = "/home/rico",
     .expected = "/home/rico/.local/share/vyrcity/profile.db"},
    {.name = "EmptyXdgFallsThroughToHome",
     .xdgDataHome = "",
     .home = "/home/rico",
     .expected = "/home/rico/.local/share/vyrcity/profile.db"},
    {.name = "RelativeXdgIsIgnored",
     .xdgDataHome = "data",
     .home = "/home/rico",
     .expected = "/home/rico/.local/share/vyrcity/profile.db"},
};

class ProfilePathCaseTest : public ProfilePathTest, public testing::WithParamInterface<PathCase> {};

// All three variables are set or unset for every row, so nothing from the machine running the test
// can decide the result.
TEST_P(ProfilePathCaseTest, ResolvesToTheFirstSourceThatIsSet) {
    const PathCase& c = GetParam();
    set("VYR_PROFILE", c.vyrProfile);
    set("XDG_DATA_HOME", c.xdgDataHome);
    set("HOME", c.home);

    EXPECT_EQ(resolveProfilePath(c.cli), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Sources, ProfilePathCaseTest, testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfilePathTest, NoSourceAtAllIsAClearError) {
    // Removes every source, leaving the resolver nothing to build a path from.
    for (const char* name : kVariables)
        set(name, nullptr);

    try {
        resolveProfilePath(std::nullopt);
        // Reached only if a path came back. An exception of another type isn't caught below and
        // fails the test as well.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The message has to name the option that lets the player get past the error.
        EXPECT_NE(std::string(e.what()).find("--profile"), std::string::npos) << e.what();
    }
}

// An empty --profile (an unset shell variable in a launcher) must never fall back to the
// player's own profile, wherever that would be.
TEST_F(ProfilePathTest, AnEmptyCommandLineValueIsAnErrorWhateverElseIsSet) {
    set("VYR_PROFILE", "/env/profile.db");
    set("XDG_DATA_HOME", "/xdg");
    set("HOME", "/home/rico");

    try {
        const auto resolved = resolveProfilePath(std::string());
        FAIL() << "resolved to " << resolved;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--profile"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("empty"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace vyr
