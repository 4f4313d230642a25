// Where the game looks for its data: the player's --assets and $VYR_ASSETS first and final, then
// the folder beside the program (an install, or the build tree laid out like one), and the source
// tree only for a program in its build tree. A scratch folder holds an install and a build tree.

#include "platform/app/AssetLocator.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vyr {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* installed = "prefix/bin";
constexpr const char* built = "build/bin";

struct Case {
    const char* name;
    std::vector<const char*> dataFolders; // folders of the scratch tree given a project.json
    const char* program;                  // the folder the program runs from
    const char* option = "";              // --assets
    const char* environment = nullptr;    // $VYR_ASSETS (null: unset)
    const char* found = nullptr;          // the folder expected, or null for an error
    const char* origin = "";
    std::vector<const char*> named = {}; // what the error must name, as folders of the tree
    std::vector<const char*> unnamed = {};
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case cases[] = {
    {.name = "AssetsOptionComesBeforeEverything",
     .dataFolders = {"chosen", "env", "build/share/vyrcity/assets", "src/assets"},
     .program = built,
     .option = "chosen",
     .environment = "env",
     .found = "chosen",
     .origin = "--assets"},
    {.name = "EnvironmentComesBeforeTheFolderBesideTheProgram",
     .dataFolders = {"env", "prefix/share/vyrcity/assets"},
     .program = installed,
     .environment = "env",
     .found = "env",
     .origin = "$VYR_ASSETS"},
    {.name = "EmptyEnvironmentCountsAsUnset",
     .dataFolders = {"prefix/share/vyrcity/assets"},
     .program = installed,
     .environment = "",
     .found = "prefix/share/vyrcity/assets",
     .origin = "beside the program"},
    {.name = "InstalledProgramReadsTheDataBesideIt",
     .dataFolders = {"prefix/share/vyrcity/assets", "src/assets"},
     .program = installed,
     .found = "prefix/share/vyrcity/assets",
     .origin = "beside the program"},
    {.name = "BuiltProgramReadsTheBuildCopyBeforeTheSourceTree",
     .dataFolders = {"build/share/vyrcity/assets", "src/assets"},
     .program = built,
     .found = "build/share/vyrcity/assets",
     .origin = "beside the program"},
    {.name = "BuiltProgramWithoutTheCopyReadsTheSourceTree",
     .dataFolders = {"src/assets"},
     .program = built,
     .found = "src/assets",
     .origin = "the source tree"},
    {.name = "InstalledProgramNeverReadsTheSourceTree",
     .dataFolders = {"src/assets"},
     .program = installed,
     .named = {"prefix/share/vyrcity/assets"},
     .unnamed = {"src/assets"}},
    {.name = "BuiltProgramWithNoDataNamesBothPlaces",
     .dataFolders = {},
     .program = built,
     .named = {"build/share/vyrcity/assets", "src/assets"}},
    {.name = "AssetsOptionWithoutDataIsFinal",
     .dataFolders = {"prefix/share/vyrcity/assets"},
     .program = installed,
     .option = "empty",
     .named = {"empty"},
     .unnamed = {"prefix/share/vyrcity/assets"}},
    {.name = "EnvironmentNamingAMissingFolderIsFinal",
     .dataFolders = {"prefix/share/vyrcity/assets"},
     .program = installed,
     .environment = "missing",
     .named = {"missing"},
     .unnamed = {"prefix/share/vyrcity/assets"}},
};

class AssetLocatorTest : public ::testing::TestWithParam<Case> {
protected:
    test::ScratchDir dir;

    std::string at(const char* folder) const { return (dir.path() / folder).string(); }
};

TEST_P(AssetLocatorTest, FindsTheFirstPlaceThatHoldsData) {
    const Case& c = GetParam();
    for (const char* folder : {installed, built, "empty"})
        fs::create_directories(dir.path() / folder);
    for (const char* folder : c.dataFolders) {
        fs::create_directories(dir.path() / folder);
        dir.write(std::string(folder) + "/project.json", "{}");
    }
    const AssetLocator locator(dir.path() / c.program / "vyrcity", "../share/vyrcity/assets",
                               dir.path() / built, dir.path() / "src/assets");
    const std::string environment = c.environment && *c.environment ? at(c.environment) : "";
    const AssetLocator::Result result =
        locator.find(*c.option ? at(c.option) : "", c.environment ? environment.c_str() : nullptr);
    if (c.found) {
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.folder, dir.path() / c.found);
        EXPECT_EQ(result.origin, c.origin);
        return;
    }
    EXPECT_THAT(result.error, HasSubstr("no game data (project.json) in"));
    for (const char* folder : c.named)
        EXPECT_THAT(result.error, HasSubstr("\"" + at(folder) + "\""));
    for (const char* folder : c.unnamed)
        EXPECT_THAT(result.error, Not(HasSubstr(at(folder))));
    EXPECT_EQ(result.folder, dir.path() / c.named.front()) << "the first place looked at";
}

INSTANTIATE_TEST_SUITE_P(Places, AssetLocatorTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetLocator, AProgramThatCannotTellWhereItIsAsksForTheFolder) {
    const AssetLocator locator("", "../share/vyrcity/assets", "", "");
    EXPECT_THAT(locator.find("", nullptr).error,
                AllOf(HasSubstr("no game data"), HasSubstr("--assets DIR")));
}

} // namespace
} // namespace vyr
