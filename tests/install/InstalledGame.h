#pragma once
// The built game installed the way a player or a package installs it: `cmake --install` into a
// fresh prefix, and runs of the installed program from a folder of its own, so nothing is found
// through the working folder or the build tree.

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vyr::test {

inline std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

// Runs a shell command with its output in `log`; true for exit code 0.
inline bool runCommand(const std::string& command, const std::string& log) {
    const int status = std::system((command + " >" + quoted(log) + " 2>&1").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string log = dir.file("install.txt");
        ASSERT_TRUE(runCommand(quoted(VYR_CMAKE) + " --install " + quoted(VYR_BUILD_DIR) +
                                   " --prefix " + quoted(prefix().string()),
                               log))
            << readFile(log);
        // The player's own choice of data would hide what the install found.
        unsetenv("VYR_ASSETS");
        std::filesystem::create_directories(dir.path() / "elsewhere");
        std::filesystem::current_path(dir.path() / "elsewhere");
    }

    std::filesystem::path prefix() const { return dir.path() / "prefix"; }
    std::string program() const { return (prefix() / "bin" / "vyrcity").string(); }
    std::filesystem::path data() const { return prefix() / "share" / "vyrcity" / "assets"; }

    ScratchDir dir;
};

} // namespace vyr::test
