// `cmake --install` into a scratch prefix: the installed program plays the city from another
// folder with the data installed beside it, the player's --assets and $VYR_ASSETS come first, a
// missing data folder is one clear error, and the desktop finds an entry and an icon at each size.

#include "InstalledGame.h"
#include "platform/render/Texture.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace vyr::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST_F(InstalledGame, PlaysTheCityFromAnotherFolderWithTheDataInstalledBesideIt) {
    GameRun run(program(), {"--scene", "Gameplay", "--seconds", "3", "--log-level", "debug"});
    ASSERT_TRUE(run.succeeded()) << run.output();
    EXPECT_THAT(run.output(),
                HasSubstr("game data from " + data().string() + " (beside the program)"));
    EXPECT_EQ(run.dump["scene"], "Gameplay");
    EXPECT_NEAR(run.dump["time"].get<double>(), 3.0, 0.05);
    EXPECT_NE(dumpedObject(run.dump, "Player"), nullptr) << "the city's player was spawned";
    EXPECT_EQ(run.dump["warnings"], json::array()) << run.output();
}

struct OrderCase {
    const char* name;
    const char* option;      // a folder of the scratch tree for --assets, or empty
    const char* environment; // a folder of the scratch tree for $VYR_ASSETS, or empty
    const char* used;        // the folder the run reads, or empty for an error
    const char* said;        // what the run says about it
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class InstalledDataOrder : public InstalledGame, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InstalledDataOrder, ThePlayersChoiceComesFirstAndIsFinal) {
    const OrderCase& c = GetParam();
    for (const char* copy : {"mine", "theirs"})
        fs::copy(data(), dir.path() / copy, fs::copy_options::recursive);
    fs::create_directories(dir.path() / "nodata");
    const auto at = [&](const char* folder) { return (dir.path() / folder).string(); };
    if (*c.environment)
        setenv("VYR_ASSETS", at(c.environment).c_str(), 1);
    std::vector<std::string> args{"--scene", "Blank", "--frames", "1", "--log-level", "debug"};
    if (*c.option)
        args.insert(args.end(), {"--assets", at(c.option)});
    GameRun run(program(), args);
    if (*c.used) {
        ASSERT_TRUE(run.succeeded()) << run.output();
        EXPECT_THAT(run.output(), HasSubstr("game data from " + at(c.used) + " (" + c.said + ")"));
        return;
    }
    EXPECT_EQ(run.code, 1) << run.output();
    const std::string folder = *c.option ? c.option : c.environment;
    EXPECT_EQ(run.output(), "vyrcity: no game data (project.json) in \"" + at(folder.c_str()) +
                                "\" (" + c.said + ")\n");
}

const OrderCase orderCases[] = {
    {"EnvironmentComesBeforeTheInstalledData", "", "mine", "mine", "$VYR_ASSETS"},
    {"AssetsOptionComesBeforeTheEnvironment", "mine", "theirs", "mine", "--assets"},
    {"EnvironmentWithoutDataIsAnError", "", "nodata", "", "$VYR_ASSETS"},
    {"AssetsOptionWithoutDataIsAnError", "nodata", "mine", "", "--assets"},
};

INSTANTIATE_TEST_SUITE_P(Install, InstalledDataOrder, ::testing::ValuesIn(orderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledGame, WithoutItsDataSaysInOneLineWhereItLooked) {
    fs::remove_all(data());
    GameRun run(program(), {"--scene", "Blank", "--frames", "1"});
    EXPECT_EQ(run.code, 1) << run.output();
    EXPECT_EQ(run.output(), "vyrcity: no game data (project.json) in \"" + data().string() +
                                "\" (beside the program): install the game's data there, or "
                                "pass --assets DIR or set VYR_ASSETS\n")
        << "an installed program never falls back on the source tree it was built from";
}

// The desktop entry's keys, from its [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && line[0] != '#')
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

TEST_F(InstalledGame, TheDesktopFindsAnEntryThatStartsTheInstalledProgramAndItsIcon) {
    const fs::path entry = prefix() / "share" / "applications" / "vyrcity.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    std::map<std::string, std::string> keys = desktopEntry(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Vyr City");
    EXPECT_NE(keys["Comment"], "");
    EXPECT_EQ(keys["Categories"], "Game;ActionGame;");
    EXPECT_EQ(keys["Terminal"], "false");
    EXPECT_THAT(keys["Exec"], StartsWith("vyrcity ")) << "found on the PATH as vyrcity";
    struct stat info {};
    ASSERT_EQ(stat(program().c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXOTH) << "anyone may start the installed program";
    ASSERT_EQ(keys["Icon"], "vyrcity");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix() / "share/icons/hicolor" / name / "apps/vyrcity.png";
        std::string error;
        const std::shared_ptr<Texture> picture = Texture::loadPng(icon.string(), error);
        ASSERT_NE(picture, nullptr) << error;
        EXPECT_EQ(picture->width(), size);
        EXPECT_EQ(picture->height(), size);
        // A rounded square: the corners are see-through, the middle is painted.
        EXPECT_EQ(picture->pixels().front().a, 0);
        EXPECT_EQ(picture->pixels()[size_t(size / 2) * size_t(size) + size_t(size / 2)].a, 255);
    }
}

TEST_F(InstalledGame, TheDesktopEntryPassesTheFreedesktopCheck) {
    if (!onPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils); "
                        "the entry is not checked";
    const fs::path entry = prefix() / "share" / "applications" / "vyrcity.desktop";
    const ChildExit check = runTool({"desktop-file-validate", entry.string()});
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(check.out, "");
}

} // namespace
} // namespace vyr::test
