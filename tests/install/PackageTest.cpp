// `cpack -G DEB` on the built tree: the package holds the program, its data, the desktop entry and
// the icons under /usr, declares the Debian libraries the program links (read by dpkg-shlibdeps),
// and its files, unpacked anywhere, are a game that starts. Skipped without Debian's tools.

#include "InstalledGame.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace vyr::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DebianPackage, HoldsTheGameUnderUsrAndDeclaresTheLibrariesItLinks) {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!onPath(tool))
            GTEST_SKIP() << tool << " is not installed (Debian: dpkg-dev); no package is built";
    ScratchDir dir;
    const std::string log = dir.file("cpack.txt");
    ASSERT_TRUE(runCommand(quoted(VYR_CPACK) + " -G DEB --config " +
                               quoted(std::string(VYR_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                               quoted(dir.file("out")),
                           log))
        << readFile(log);
    fs::path package;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path() / "out"))
        if (e.path().extension() == ".deb")
            package = e.path();
    ASSERT_FALSE(package.empty()) << readFile(log);

    ASSERT_TRUE(runCommand("dpkg-deb --contents " + quoted(package.string()), dir.file("files")));
    const std::string files = readFile(dir.file("files"));
    for (const char* file : {"./usr/bin/vyrcity", "./usr/share/vyrcity/assets/project.json",
                             "./usr/share/vyrcity/assets/scenes/Gameplay.json",
                             "./usr/share/applications/vyrcity.desktop",
                             "./usr/share/icons/hicolor/16x16/apps/vyrcity.png",
                             "./usr/share/icons/hicolor/256x256/apps/vyrcity.png"})
        EXPECT_THAT(files, HasSubstr(file));

    ASSERT_TRUE(runCommand("dpkg-deb -f " + quoted(package.string()) + " Package Section Depends",
                           dir.file("fields")));
    const std::string fields = readFile(dir.file("fields"));
    EXPECT_THAT(fields, HasSubstr("Package: vyrcity\n"));
    EXPECT_THAT(fields, HasSubstr("Section: games\n"));
    for (const char* library :
         {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsqlite3-0", "libcurl4", "libepoxy0"})
        EXPECT_THAT(fields, HasSubstr(library)) << "Depends names the package of " << library;
    EXPECT_THAT(fields, Not(HasSubstr("-dev"))) << "a player needs no development package";

    ASSERT_TRUE(
        runCommand("dpkg-deb -x " + quoted(package.string()) + " " + quoted(dir.file("root")),
                   dir.file("unpack")));
    unsetenv("VYR_ASSETS");
    GameRun run(dir.file("root/usr/bin/vyrcity"), "--scene Blank --frames 1 --log-level debug");
    ASSERT_TRUE(run.succeeded()) << run.output();
    EXPECT_THAT(run.output(),
                HasSubstr("game data from " + dir.file("root/usr/share/vyrcity/assets")));
}

} // namespace
} // namespace vyr::test
