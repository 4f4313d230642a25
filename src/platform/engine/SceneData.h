#pragma once
// Scenes and templates as parsed from their JSON files, before any object exists: what the
// builder turns into live objects. Template instances inside a scene are already expanded here.

#include "platform/engine/FieldValues.h"
#include "platform/engine/math/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace vyr {

struct TypeInfo;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    FieldValues fields;  // field name → value, checked at build
    bool enabled = true; // "enabled": false builds it switched off (a camera used later)
    std::string pointer; // JSON position, for messages
    std::string file;    // the file it came from, when not its object's (added to an instance)
    // Field name → "file: /pointer" of a scene's override: a wrong value there is the scene's
    // mistake, not the template's.
    std::map<std::string, std::string> overrideSites;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position; // local, metres
    Vector3 rotation; // local Euler angles, degrees
    Vector3 scale = Vector3::one();
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string file;    // the file the object came from (a template's for template parts)
    std::string pointer; // its JSON position there
};

struct Template {
    std::string name;
    std::string file;
    ObjectDesc root;
    // Its objects and levels, root included: what one instance adds to a load's limits.
    std::size_t objectCount = 1;
    int height = 1;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> roots;
};

} // namespace vyr
