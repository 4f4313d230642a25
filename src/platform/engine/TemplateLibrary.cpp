#include "platform/engine/TemplateLibrary.h"

#include "platform/engine/SceneFile.h"

#include <algorithm>
#include <cctype>

namespace vyr {

namespace {

// Template names come from content files; keep them to plain file names inside the folder.
bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' ||
               c == '.';
    });
}

} // namespace

const Template* TemplateLibrary::get(std::string_view name, std::string& error) {
    if (auto it = cache_.find(name); it != cache_.end())
        return it->second.get();
    if (!isPlainName(name)) {
        error = "\"" + std::string(name) + "\" is not a template name";
        return nullptr;
    }
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        error = "template \"" + std::string(name) + "\" contains itself";
        return nullptr;
    }
    // Each template inside another adds a level, so a longer chain could never load; stopping
    // here keeps a chain of thousands of files from exhausting the stack first.
    if (loading_.size() >= size_t(load_limits::maxObjectDepth)) {
        error = "templates nest deeper than " + std::to_string(load_limits::maxObjectDepth) +
                " levels at \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::string file = (root_ / (std::string(name) + ".json")).string();
    std::string text;
    if (!readTextFile(file, text, error)) {
        error = "no template \"" + std::string(name) + "\" (" + error + ")";
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->name = std::string(name);
    loading_.emplace_back(name);
    bool ok = parseTemplateText(text, file, *this, settings_, *t, error);
    loading_.pop_back();
    if (!ok)
        return nullptr;
    return add(std::move(t));
}

const Template* TemplateLibrary::add(std::unique_ptr<Template> t) {
    std::string name = t->name;
    auto& slot = cache_[name];
    slot = std::move(t);
    return slot.get();
}

} // namespace vyr
