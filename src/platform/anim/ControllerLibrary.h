#pragma once
// Animator controllers by name, read from <folder>/<Name>.json the first time an animator asks
// and shared by every animator that names the same file. A malformed or missing file is read
// once: its error is kept and reported to each asker, never re-read every frame.

#include "platform/anim/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vyr {

class ControllerLibrary {
public:
    // Set before the first lookup: files already read stay as they were.
    void setRoot(std::filesystem::path animatorsFolder);
    const std::filesystem::path& root() const { return root_; }

    // Null with the one-line reason when the controller is missing or malformed.
    std::shared_ptr<const AnimatorController> get(std::string_view name, std::string& error);
    // Registers a controller made in code (tests, tools) under its name.
    void add(std::shared_ptr<const AnimatorController> controller);

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;
    };
    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> cache_;
};

} // namespace vyr
