#pragma once
// One headless run of the real game executable, with its own profile and dump: how the tests
// play a scene the way a player's machine would, and read back what it left (its state dump, its
// profile and what it printed). A scripted run that several tests check is played once, by its
// setup test (vyr_scripted_run in tests/CMakeLists.txt), and read from the folder it left.

#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vyr::test {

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
    GameRun(const std::string& executable, const std::vector<std::string>& arguments)
        : scratch(std::make_unique<ScratchDir>())
        , dir(scratch->path()) {
        std::vector<std::string> args{executable, "--headless"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        args.insert(args.end(), {"--profile", file("profile.db"), "--dump", file("dump.json")});
        ChildExit run = runChild({.args = std::move(args), .mergeOutput = true});
        code = run.code;
        printed = std::move(run.out);
        readDump();
    }
    // The run that a scripted run's setup test played into `folder` (its setup test checked
    // that the game exited with 0).
    explicit GameRun(std::filesystem::path folder)
        : dir(std::move(folder))
        , printed(readFile(file("out.txt"))) {
        readDump();
    }
    // Exit code 0 and a dump that is JSON.
    bool succeeded() const { return code == 0 && !dump.is_discarded(); }
    // What the run printed, for failure messages.
    const std::string& output() const { return printed; }
    std::string profileFile() const { return file("profile.db"); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    std::unique_ptr<ScratchDir> scratch; // a run played here, removed with it
    std::filesystem::path dir;           // dump.json, profile.db (and a scripted run's out.txt)
    int code = 0;                        // the exit code, or -1 when it did not exit
    std::string printed;                 // its standard output and error
    nlohmann::json dump;

private:
    void readDump() { dump = nlohmann::json::parse(readFile(file("dump.json")), nullptr, false); }
};

} // namespace vyr::test
