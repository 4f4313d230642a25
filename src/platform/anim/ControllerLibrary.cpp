/*
 * Loads animator controllers by name on first request and answers later requests from a cache,
 * which keeps failures along with their error text. Controllers registered from code go into the
 * same cache and replace an entry of the same name.
 */
#include "platform/anim/ControllerLibrary.h"

#include "platform/engine/SceneFile.h"

#include <cassert>

namespace vyr {

void ControllerLibrary::setRoot(std::filesystem::path animatorsFolder) {
    root_ = std::move(animatorsFolder);
}

std::shared_ptr<const AnimatorController> ControllerLibrary::get(std::string_view name,
                                                                 std::string& error) {
    if (auto it = cache_.find(name); it != cache_.end()) {
        error = it->second.error;
        return it->second.controller;
    }
    Entry entry;
    std::string file = (root_ / (std::string(name) + ".json")).string();
    std::string text;
    // Empty names and names with a path separator are refused before any file is read, and the
    // refusal is cached too.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) {
        entry.error = "\"" + std::string(name) + "\": not a controller name";
    } else if (readTextFile(file, text, entry.error)) {
        auto controller = std::make_shared<AnimatorController>();
        if (parseAnimatorController(text, file, *controller, entry.error)) {
            controller->name = std::string(name);
            entry.controller = std::move(controller);
        }
    }
    error = entry.error;
    // Copied first, because moving the entry into the cache empties its pointer.
    auto result = entry.controller;
    cache_.emplace(std::string(name), std::move(entry));
    return result;
}

void ControllerLibrary::add(std::shared_ptr<const AnimatorController> controller) {
    assert(controller && !controller->name.empty());
    cache_[controller->name] = Entry{controller, {}};
}

} // namespace vyr
