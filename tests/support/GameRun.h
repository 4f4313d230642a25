#pragma once
// What one headless run of the real game executable left behind: its state dump, its profile and
// what it printed. The setup test of a scripted run (tests/CMakeLists.txt, vyr_scripted_run)
// plays the run once into its own folder; every test that checks the run reads it from there.

#include <nlohmann/json.hpp>

#include <filesystem>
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
    // The run played into `folder`: dump.json, profile.db and out.txt.
    explicit GameRun(std::filesystem::path folder)
        : dir(std::move(folder))
        , dump(nlohmann::json::parse(readFile(file("dump.json")), nullptr, false)) {}
    // The run left a dump that is JSON (its setup test checked that the game exited with 0).
    bool succeeded() const { return !dump.is_discarded(); }
    // What the run printed, for failure messages.
    std::string output() const { return readFile(file("out.txt")); }
    std::string profileFile() const { return file("profile.db"); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    nlohmann::json dump;
};

} // namespace vyr::test
