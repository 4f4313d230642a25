// An aircraft file's part names ("engine_drive_type:propeller_rpms:4000_"): every object name in
// the file goes through the name parsers with each key written in it and a few the assembly
// always asks for. A number read from a name is always finite (anything else reads as 0), and a
// value found is a value present.
#include "flight/GAircraft.h"
#include "support/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace vyr;

namespace {

void namesIn(const nlohmann::json& object, std::vector<std::string>& out) {
    if (!object.is_object())
        return;
    if (auto name = object.find("name"); name != object.end() && name->is_string())
        out.push_back(name->get<std::string>());
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            namesIn(child, out);
}

// The keys a name spells out: the text between each "_" and the ":" after it.
std::vector<std::string> keysIn(std::string_view name) {
    std::vector<std::string> keys = {"type", "rpms", "axis1", "surfaceEnableThin"};
    for (size_t at = name.find('_'); at != std::string_view::npos; at = name.find('_', at + 1))
        if (const size_t colon = name.find(':', at + 1); colon != std::string_view::npos)
            keys.emplace_back(name.substr(at + 1, colon - at - 1));
    return keys;
}

void finite(float value, const std::string& key, const std::string& name) {
    if (!std::isfinite(value))
        fuzz::violated("a part name gives a non-finite " + key + ": " + name);
}

void parse(const std::string& name) {
    for (const std::string& key : keysIn(name)) {
        finite(GAircraft::ReplaceFloatIgnoreCase(name, key, 0.5f), key, name);
        const bool present = GAircraft::ReplaceIsSetIgnoreCase(name, key);
        if (!GAircraft::ReplaceStringIgnoreCase(name, key, "").empty() && !present)
            fuzz::violated("a part name gives a value for an absent " + key + ": " + name);
        GAircraft::ReplaceBoolIgnoreCase(name, key, false);
        float exact = 0;
        GAircraft::FindFloat(name, "_" + key + ":", "_", exact);
        finite(exact, key, name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const nlohmann::json file = fuzz::jsonOf(data, size);
    if (file.is_discarded())
        return 0;
    std::vector<std::string> names;
    namesIn(file, names);
    for (const std::string& name : names)
        parse(name);
    return 0;
}
