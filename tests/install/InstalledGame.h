#pragma once
// The built game installed the way a player or a package installs it: `cmake --install` into a
// fresh prefix, and runs of the installed program from a folder of its own, so nothing is found
// through the working folder or the build tree.

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vyr::test {

// Runs a tool (cmake, dpkg-deb, ...) to its end, what it printed and its errors together.
inline ChildExit runTool(std::vector<std::string> args) {
    return runChild({.args = std::move(args), .mergeOutput = true});
}

// Whether the shell finds `tool`; the tests of an optional Debian tool are skipped without it.
inline bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        const ChildExit install =
            runTool({VYR_CMAKE, "--install", VYR_BUILD_DIR, "--prefix", prefix().string()});
        ASSERT_EQ(install.code, 0) << install.out;
        // The player's own choice of data would hide what the install found.
        unsetenv("VYR_ASSETS");
        std::filesystem::create_directories(dir.path() / "elsewhere");
        std::filesystem::current_path(dir.path() / "elsewhere");
    }
    // The folder goes with the test: a later test in this process must not start in it.
    void TearDown() override { std::filesystem::current_path(before); }

    std::filesystem::path prefix() const { return dir.path() / "prefix"; }
    std::string program() const { return (prefix() / "bin" / "vyrcity").string(); }
    std::filesystem::path data() const { return prefix() / "share" / "vyrcity" / "assets"; }

    const std::filesystem::path before = std::filesystem::current_path();
    ScratchDir dir;
};

} // namespace vyr::test
