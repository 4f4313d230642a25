#pragma once
// The project's tags and 32 named layers, read from assets/project.json at start. Scenes name
// tags and layers; an unknown one is a content error caught at load.

#include "platform/engine/LayerMask.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class ProjectSettings {
public:
    ProjectSettings();

    // Reads {"tags": [...], "layers": {"8": "Player", ...}, "ignoreLayerCollisions": [["Player",
    // "Trigger"], [9, 13], ...]}; the built-in tags and layers stay, listed layer pairs stop
    // colliding (every pair collides otherwise). Returns false with a message naming the file
    // and what was wrong; nothing of a failed file is applied.
    bool load(const std::string& file, std::string& error);
    bool loadFromText(std::string_view text, const std::string& fileLabel, std::string& error);

    int nameToLayer(std::string_view name) const; // -1 when unknown
    std::string_view layerToName(int layer) const;
    LayerMask getMask(std::initializer_list<std::string_view> names) const;
    bool hasTag(std::string_view tag) const;
    void addTag(std::string_view tag);
    const std::vector<std::string>& tags() const { return tags_; }

    // The layer collision matrix: symmetric, every pair colliding by default.
    bool layersCollide(int layerA, int layerB) const;
    void setLayersCollide(int layerA, int layerB, bool collide);
    // Bits of the layers that collide with `layer`.
    uint32_t layerCollisionMask(int layer) const;
    // Bumped by every change of the matrix, so the physics world knows when to re-read it.
    uint64_t collisionRevision() const { return collisionRevision_; }

private:
    bool apply(const nlohmann::json& doc, const std::string& label, std::string& error);
    void setMatrixBit(int layerA, int layerB, bool collide);

    std::array<std::string, 32> layers_;
    std::vector<std::string> tags_;
    std::array<uint32_t, 32> collisionMasks_; // per layer: the layers it collides with
    uint64_t collisionRevision_ = 0;
};

} // namespace vyr
