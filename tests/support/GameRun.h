#pragma once
// One headless run of the real game executable, with its own profile and dump: how the tests
// play a scene the way a player's machine would, and read back what it left (its state dump, its
// profile and what it printed). A scripted run that several tests check is played once, by its
// setup test (vyr_scripted_run in tests/CMakeLists.txt), and read from the folder it left.

#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
    // Plays a run here: `arguments` follow the executable, headless, with a scratch profile and
    // dump added.
    GameRun(const std::string& executable, const std::string& arguments)
        : scratch(std::make_unique<ScratchDir>())
        , dir(scratch->path()) {
        const std::string command = "'" + executable + "' --headless " + arguments +
                                    " --profile '" + file("profile.db") + "' --dump '" +
                                    file("dump.json") + "' >'" + file("out.txt") + "' 2>&1";
        status = std::system(command.c_str());
        readDump();
    }
    // The run that a scripted run's setup test played into `folder` (its setup test checked
    // that the game exited with 0).
    explicit GameRun(std::filesystem::path folder)
        : dir(std::move(folder)) {
        readDump();
    }
    // Exit code 0 and a dump that is JSON.
    bool succeeded() const {
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !dump.is_discarded();
    }
    // What the run printed, for failure messages.
    std::string output() const { return readFile(file("out.txt")); }
    std::string profileFile() const { return file("profile.db"); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    std::unique_ptr<ScratchDir> scratch; // a run played here, removed with it
    std::filesystem::path dir;           // dump.json, profile.db and out.txt
    int status = 0;
    nlohmann::json dump;

private:
    void readDump() { dump = nlohmann::json::parse(readFile(file("dump.json")), nullptr, false); }
};

} // namespace vyr::test
