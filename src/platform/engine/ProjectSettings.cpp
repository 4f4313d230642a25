#include "platform/engine/ProjectSettings.h"

#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

namespace vyr {

ProjectSettings::ProjectSettings() {
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
    // All 32 bits set in each mask: every layer starts out colliding with every layer, itself
    // included.
    collisionMasks_.fill(0xffffffffu);
    tags_ = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
             "MainCamera", "Player",  "GameController"};
}

bool ProjectSettings::load(const std::string& file, std::string& error) {
    std::string text;
    return readTextFile(file, text, error) && loadFromText(text, file, error);
}

bool ProjectSettings::loadFromText(std::string_view text, const std::string& label,
                                   std::string& error) {
    nlohmann::json doc;
    if (!parseJsonText(text, label, doc, error))
        return false;
    if (!doc.is_object()) {
        error = label + ": expected a JSON object with \"tags\" and \"layers\"";
        return false;
    }
    // Read into a copy, so a mistake late in the file leaves the settings as they were.
    ProjectSettings next = *this;
    if (!readJsonValues(label, error, [&] { return next.apply(doc, label, error); }))
        return false;
    const bool matrixChanged = next.collisionMasks_ != collisionMasks_;
    *this = std::move(next);
    if (matrixChanged)
        ++collisionRevision_;
    return true;
}

bool ProjectSettings::apply(const nlohmann::json& doc, const std::string& label,
                            std::string& error) {
    if (auto it = doc.find("tags"); it != doc.end()) {
        if (!it->is_array()) {
            error = label + ": /tags: expected an array of strings";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) {
                error = label + ": /tags/" + std::to_string(i) + ": expected a string";
                return false;
            }
            addTag((*it)[i].get<std::string>());
        }
    }
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_object()) {
            error = label + ": /layers: expected an object of layer index to name";
            return false;
        }
        for (auto& [key, value] : it->items()) {
            int index = -1;
            try {
                index = std::stoi(key);
            } catch (...) {
            }
            if (index < 0 || index > 31 || std::to_string(index) != key || !value.is_string()) {
                error =
                    label + ": /layers/" + key + ": expected a layer index 0..31 mapped to a name";
                return false;
            }
            layers_[size_t(index)] = value.get<std::string>();
        }
        // A name given twice finds only its lowest layer; the other is out of reach by name.
        for (size_t i = 0; i < layers_.size(); ++i)
            for (size_t j = i + 1; j < layers_.size(); ++j)
                if (!layers_[i].empty() && layers_[i] == layers_[j])
                    log::warn("{}: /layers: \"{}\" names layers {} and {}; by name it is {}", label,
                              layers_[i], i, j, i);
    }
    if (auto it = doc.find("ignoreLayerCollisions"); it != doc.end()) {
        const std::string where = label + ": /ignoreLayerCollisions";
        if (!it->is_array()) {
            error = where + ": expected an array of layer pairs";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& pair = (*it)[i];
            const std::string at = where + "/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2) {
                error = at + ": expected a pair of layers [a, b]";
                return false;
            }
            int layer[2];
            for (size_t k = 0; k < 2; ++k) {
                const nlohmann::json& v = pair[k];
                layer[k] = v.is_number_integer() ? v.get<int>()
                           : v.is_string()       ? nameToLayer(v.get<std::string>())
                                                 : -1;
                if (layer[k] < 0 || layer[k] > 31) {
                    error = at + "/" + std::to_string(k) +
                            ": expected a layer name of this project or an index 0..31";
                    return false;
                }
            }
            setMatrixBit(layer[0], layer[1], false);
        }
    }
    return true;
}

bool ProjectSettings::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return (collisionMasks_[size_t(a)] >> b) & 1u;
}

void ProjectSettings::setLayersCollide(int a, int b, bool collide) {
    // Setting a pair to the value it already has stops here, so the revision does not move without
    // a change.
    if (a < 0 || a > 31 || b < 0 || b > 31 || layersCollide(a, b) == collide)
        return;
    setMatrixBit(a, b, collide);
    ++collisionRevision_;
}

// Writes both halves so the matrix stays symmetric: for the pair 9 and 13, bit 13 of mask 9 and
// bit 9 of mask 13. Callers must have checked that both are 0..31, and must raise the revision
// themselves.
void ProjectSettings::setMatrixBit(int a, int b, bool collide) {
    if (collide) {
        collisionMasks_[size_t(a)] |= 1u << b;
        collisionMasks_[size_t(b)] |= 1u << a;
    } else {
        collisionMasks_[size_t(a)] &= ~(1u << b);
        collisionMasks_[size_t(b)] &= ~(1u << a);
    }
}

uint32_t ProjectSettings::layerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? collisionMasks_[size_t(layer)] : 0;
}

// Unnamed layers are skipped, so an empty name gives -1 rather than the first unused index. If two
// layers share a name, the lower index wins.
int ProjectSettings::nameToLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name)
            return int(i);
    return -1;
}

// The view points into the stored name, so it must not be kept past a change to that layer or the
// life of the settings.
std::string_view ProjectSettings::layerToName(int layer) const {
    return layer >= 0 && layer < 32 ? std::string_view(layers_[size_t(layer)]) : std::string_view();
}

LayerMask ProjectSettings::getMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (auto name : names)
        mask = mask | LayerMask::layer(nameToLayer(name));
    return mask;
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    for (const auto& t : tags_)
        if (t == tag)
            return true;
    return false;
}

void ProjectSettings::addTag(std::string_view tag) {
    if (!hasTag(tag))
        tags_.emplace_back(tag);
}

} // namespace vyr
