#pragma once
// Templates by name, read from <assets>/templates/<name>.json the first time they are asked for
// and kept for the rest of the run (instantiation never touches the disk again).

#include "platform/engine/SceneData.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vyr {

class ProjectSettings;

class TemplateLibrary {
public:
    explicit TemplateLibrary(const ProjectSettings& settings)
        : settings_(settings) {}

    void setRoot(std::filesystem::path templatesFolder) { root_ = std::move(templatesFolder); }
    // Null with a message when the template is missing or malformed.
    const Template* get(std::string_view name, std::string& error);
    // Registers a template made in code (tests, tools).
    const Template* add(std::unique_ptr<Template> t);

private:
    const ProjectSettings& settings_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> cache_;
    std::vector<std::string> loading_; // names being read, to catch a template containing itself
};

} // namespace vyr
