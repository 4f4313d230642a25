#pragma once
// The project's tags and 32 named layers, read from assets/project.json at start. Scenes name
// tags and layers; an unknown one is a content error caught at load.

#include "platform/engine/LayerMask.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class ProjectSettings {
public:
    ProjectSettings();

    // Reads {"tags": [...], "layers": {"8": "Player", ...}}; the built-in tags and layers stay.
    // Returns false with a message naming the file and what was wrong.
    bool load(const std::string& file, std::string& error);
    bool loadFromText(std::string_view text, const std::string& fileLabel, std::string& error);

    int nameToLayer(std::string_view name) const; // -1 when unknown
    std::string_view layerToName(int layer) const;
    LayerMask getMask(std::initializer_list<std::string_view> names) const;
    bool hasTag(std::string_view tag) const;
    void addTag(std::string_view tag);
    const std::vector<std::string>& tags() const { return tags_; }

private:
    std::array<std::string, 32> layers_;
    std::vector<std::string> tags_;
};

} // namespace vyr
