#pragma once
// What the profile file tests share: a scratch profile file with the log captured, a profile's
// whole contents, raw file bytes, and a forked child for what must happen in another process (a
// second game, a killed game, another user).

#include "platform/prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace vyr::test {

using Contents = std::map<std::string, PrefValue>;

class ProfileFileTest : public testing::Test {
protected:
    ScratchDir dir_;
    std::filesystem::path file_ = dir_.path() / "profile.db";
    LogCapture log_;
};

inline Contents contentsOf(const Prefs& prefs) {
    Contents all;
    prefs.forEach([&](const std::string& key, const PrefValue& v) { all.emplace(key, v); });
    return all;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Runs `body` in a forked child, which exits with what it returns (3 if it throws), and gives the
// child's wait status.
template <class Body>
int inChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = -1;
    if (child > 0)
        waitpid(child, &status, 0);
    return status;
}

inline bool exitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

} // namespace vyr::test
