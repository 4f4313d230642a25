#pragma once
// One run of the real game executable, headless, with a scratch profile and dump: how the tests
// play a scene from a script the way a player's machine would, and read back what it left.

#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vyr::test {

inline std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dump's entry of the object at `path` ({"path", "active", "tag", "position", "components"}),
// or null.
inline const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path)
            return &o;
    return nullptr;
}

// The dump's entry of the widget at `path` ({"path", "shown", "interactable", "text"}), or null.
inline const nlohmann::json* dumpedWidget(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& w : dump["widgets"])
        if (w["path"] == path)
            return &w;
    return nullptr;
}

struct GameRun {
    // `arguments` follow the executable, headless, with the run's profile and dump added.
    GameRun(const std::string& executable, const std::string& arguments) {
        const std::string command = "'" + executable + "' --headless " + arguments +
                                    " --profile '" + dir.file("profile.db") + "' --dump '" +
                                    dir.file("dump.json") + "' >'" + dir.file("out.txt") + "' 2>&1";
        status = std::system(command.c_str());
        dump = nlohmann::json::parse(readFile(dir.file("dump.json")), nullptr, false);
    }
    // Exit code 0 and a dump that is JSON.
    bool succeeded() const {
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !dump.is_discarded();
    }
    // What the run printed, for failure messages.
    std::string output() const { return readFile(dir.file("out.txt")); }
    std::string profileFile() const { return dir.file("profile.db"); }

    ScratchDir dir;
    int status = -1;
    nlohmann::json dump;
};

} // namespace vyr::test
