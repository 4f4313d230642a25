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

TEST(DebianPackage, HoldsTheGameUnderUsrAndDeclaresTheLibrariesItLinks) {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!onPath(tool))
            GTEST_SKIP() << tool << " is not installed (Debian: dpkg-dev); no package is built";
    ScratchDir dir;
    const ChildExit cpack =
        runTool({VYR_CPACK, "-G", "DEB", "--config",
                 std::string(VYR_BUILD_DIR) + "/CPackConfig.cmake", "-B", dir.file("out")});
    ASSERT_EQ(cpack.code, 0) << cpack.out;
    fs::path package;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path() / "out"))
        if (e.path().extension() == ".deb")
            package = e.path();
    ASSERT_FALSE(package.empty()) << cpack.out;

    const ChildExit contents = runTool({"dpkg-deb", "--contents", package.string()});
    ASSERT_EQ(contents.code, 0);
    for (const char* file : {"./usr/bin/vyrcity", "./usr/share/vyrcity/assets/project.json",
                             "./usr/share/vyrcity/assets/scenes/Gameplay.json",
                             "./usr/share/applications/vyrcity.desktop",
                             "./usr/share/icons/hicolor/16x16/apps/vyrcity.png",
                             "./usr/share/icons/hicolor/256x256/apps/vyrcity.png"})
        EXPECT_THAT(contents.out, HasSubstr(file));

    const ChildExit fields =
        runTool({"dpkg-deb", "-f", package.string(), "Package", "Section", "Depends"});
    ASSERT_EQ(fields.code, 0);
    EXPECT_THAT(fields.out, HasSubstr("Package: vyrcity\n"));
    EXPECT_THAT(fields.out, HasSubstr("Section: games\n"));
    for (const char* library :
         {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsqlite3-0", "libcurl4", "libepoxy0"})
        EXPECT_THAT(fields.out, HasSubstr(library)) << "Depends names the package of " << library;
    EXPECT_THAT(fields.out, Not(HasSubstr("-dev"))) << "a player needs no development package";

    ASSERT_EQ(runTool({"dpkg-deb", "-x", package.string(), dir.file("root")}).code, 0);
    unsetenv("VYR_ASSETS");
    GameRun run(dir.file("root/usr/bin/vyrcity"),
                {"--scene", "Blank", "--frames", "1", "--log-level", "debug"});
    ASSERT_TRUE(run.succeeded()) << run.output();
    EXPECT_THAT(run.output(),
                HasSubstr("game data from " + dir.file("root/usr/share/vyrcity/assets")));
}

} // namespace
} // namespace vyr::test
