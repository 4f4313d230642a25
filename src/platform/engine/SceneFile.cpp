#include "platform/engine/SceneFile.h"

#include "platform/engine/FieldCodec.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProjectSettings.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vyr {

using nlohmann::json;

namespace {

// Appends one key to a JSON pointer, where '/' separates the steps and so must be escaped inside a
// key. Going character by character keeps the '~' of an inserted "~1" from being escaped again:
// base "/overrides" with key "Arm/Hand" gives "/overrides/Arm~1Hand".
std::string childPointer(const std::string& base, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return base + "/" + escaped;
}

// Array elements are addressed by zero-based index, and digits need no escaping: "/objects" with 2
// gives "/objects/2".
std::string childPointer(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

struct Parser : JsonErrors {
    TemplateLibrary& templates;
    const ProjectSettings& settings;
    // What the file builds so far, template instances expanded: the load limits apply to it,
    // counted before a template is copied in, so a fan-out fails before it takes the memory.
    std::size_t objects = 0;
    int height = 0;

    // Room for `count` more objects whose deepest level is `deepest`.
    bool fits(std::size_t count, int deepest, const std::string& ptr) {
        if (deepest > load_limits::maxObjectDepth)
            return fail(ptr, "objects nest deeper than " +
                                 std::to_string(load_limits::maxObjectDepth) + " levels");
        if (count > load_limits::maxObjects - objects)
            return fail(ptr, "more than " + std::to_string(load_limits::maxObjects) +
                                 " objects in one load");
        objects += count;
        height = std::max(height, deepest);
        return true;
    }

    bool readVector(const json& v, const std::string& ptr, Vector3& out) {
        if (!v.is_array() || v.size() != 3 || !json_io::isFloat(v[0]) || !json_io::isFloat(v[1]) ||
            !json_io::isFloat(v[2]))
            return expected(ptr, "[x, y, z] numbers", v);
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    // 1: the key was an object property and was applied; 0: not a property; -1: error.
    int property(const std::string& key, const json& v, const std::string& ptr, ObjectDesc& out) {
        // The error calls yield a bool, which the conditional maps onto this method's three-way
        // result: a false from them becomes -1, so callers can tell a bad value from a key that is
        // not a property.
        if (key == "name") {
            if (!v.is_string())
                return expected(ptr, "a string", v) ? 1 : -1;
            out.name = v.get<std::string>();
            return 1;
        }
        if (key == "tag") {
            if (!v.is_string())
                return expected(ptr, "a string", v) ? 1 : -1;
            std::string tag = v.get<std::string>();
            // Checked against the project's tags before it is stored, so a misspelt tag stops the
            // load here.
            if (!settings.hasTag(tag))
                return fail(ptr, "unknown tag \"" + tag + "\" (add it to project.json)") ? 1 : -1;
            out.tag = tag;
            return 1;
        }
        if (key == "layer") {
            int layer = -1;
            // Integers outside 0..31 become -1 and share the error below with unknown names: 31 is
            // kept, 32 is reported as unknown layer 32. A number written as 3.0 is no JSON integer
            // and gets the shape error instead.
            if (v.is_number_integer())
                layer = v.get<int>() >= 0 && v.get<int>() < 32 ? v.get<int>() : -1;
            else if (v.is_string())
                layer = settings.nameToLayer(v.get<std::string>());
            else
                return expected(ptr, "a layer name or index 0..31", v) ? 1 : -1;
            if (layer < 0)
                return fail(ptr, "unknown layer " + v.dump()) ? 1 : -1;
            out.layer = layer;
            return 1;
        }
        if (key == "active") {
            if (!v.is_boolean())
                return expected(ptr, "true or false", v) ? 1 : -1;
            out.active = v.get<bool>();
            return 1;
        }
        if (key == "position")
            return readVector(v, ptr, out.position) ? 1 : -1;
        if (key == "rotation")
            return readVector(v, ptr, out.rotation) ? 1 : -1;
        if (key == "scale")
            return readVector(v, ptr, out.scale) ? 1 : -1;
        return 0;
    }

    bool component(const json& node, const std::string& ptr, ComponentDesc& out) {
        if (!node.is_object())
            return expected(ptr, "a component object {\"type\": ...}", node);
        auto typeIt = node.find("type");
        if (typeIt == node.end() || !typeIt->is_string())
            return fail(ptr, "expected a \"type\" naming the component type");
        std::string typeName = typeIt->get<std::string>();
        out.type = TypeRegistry::global().find(typeName);
        if (!out.type)
            return fail(childPointer(ptr, "type"), "unknown component type \"" + typeName + "\"");
        out.pointer = ptr;
        out.file = file;
        out.fields = FieldValues();
        return mergeFields(node, ptr, out, true);
    }

    bool mergeFields(const json& node, const std::string& ptr, ComponentDesc& out, bool skipType) {
        for (auto& [key, value] : node.items()) {
            if (skipType && key == "type")
                continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    return expected(childPointer(ptr, key), "true or false", value);
                out.enabled = value.get<bool>();
                continue;
            }
            const FieldInfo* field = out.type->findField(key);
            if (!field)
                return fail(childPointer(ptr, key),
                            "unknown field \"" + key + "\" of " + out.type->name);
            if (!field->configurable)
                return fail(childPointer(ptr, key), "\"" + key + "\" of " + out.type->name +
                                                        " is runtime state, not configurable");
            out.fields.values()[key] = value;
            if (!skipType)
                out.overrideSites[key] = file + ": " + childPointer(ptr, key);
        }
        return true;
    }

    // Appends to whatever the object already has, so an instance that lists one component on top
    // of a template with two ends up with three.
    bool components(const json& list, const std::string& ptr, ObjectDesc& out) {
        if (!list.is_array())
            return expected(ptr, "an array of components", list);
        for (size_t i = 0; i < list.size(); ++i) {
            ComponentDesc c;
            if (!component(list[i], childPointer(ptr, i), c))
                return false;
            out.components.push_back(std::move(c));
        }
        return true;
    }

    bool children(const json& list, const std::string& ptr, int depth, ObjectDesc& out) {
        if (!list.is_array())
            return expected(ptr, "an array of objects", list);
        for (size_t i = 0; i < list.size(); ++i) {
            ObjectDesc child;
            if (!object(list[i], childPointer(ptr, i), depth + 1, child))
                return false;
            out.children.push_back(std::move(child));
        }
        return true;
    }

    // Walks down one name per step, starting below the root, whose own name is not part of the
    // path. "Arm/Hand" first looks for "Arm" among the root's children, then for "Hand" among
    // Arm's. An empty path returns the root itself, a missing step null, and among siblings with
    // equal names the first wins.
    static ObjectDesc* findByPath(ObjectDesc& root, std::string_view path) {
        ObjectDesc* current = &root;
        while (!path.empty() && current) {
            size_t slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            ObjectDesc* next = nullptr;
            for (auto& c : current->children)
                if (c.name == name) {
                    next = &c;
                    break;
                }
            current = next;
        }
        return current;
    }

    // Changes parts of a template copy that is already in place. Each key is a child path; its
    // changes may hold object properties, a "components" list to add, or a component type name
    // with field values. No children are added here, so the target pointer stays valid through the
    // inner loop.
    bool overrides(const json& node, const std::string& ptr, ObjectDesc& root) {
        if (!node.is_object())
            return expected(ptr, "an object of child path to changes", node);
        for (auto& [path, changes] : node.items()) {
            std::string cptr = childPointer(ptr, path);
            ObjectDesc* target = findByPath(root, path);
            if (!target)
                return fail(cptr, "the template has no object at \"" + path + "\"");
            if (!changes.is_object())
                return expected(cptr, "an object of changes", changes);
            for (auto& [key, value] : changes.items()) {
                std::string kptr = childPointer(cptr, key);
                // Object properties are tried first, so a key such as "layer" or "scale" is taken
                // as one before component types are searched.
                int p = property(key, value, kptr, *target);
                if (p < 0)
                    return false;
                if (p > 0)
                    continue;
                if (key == "components") {
                    if (!components(value, kptr, *target))
                        return false;
                    continue;
                }
                ComponentDesc* comp = nullptr;
                // Matching is by type name and stops at the first hit, so with two components of
                // one type only the earlier can be overridden.
                for (auto& c : target->components)
                    if (c.type->name == key) {
                        comp = &c;
                        break;
                    }
                if (!comp)
                    return fail(kptr, "\"" + path +
                                          "\" of the template has no component or "
                                          "property \"" +
                                          key + "\"");
                if (!value.is_object())
                    return expected(kptr, "an object of field values", value);
                if (!mergeFields(value, kptr, *comp, false))
                    return false;
            }
        }
        return true;
    }

    // depth: 1 for a root of the file.
    bool object(const json& node, const std::string& ptr, int depth, ObjectDesc& out) {
        if (!node.is_object())
            return expected(ptr, "an object", node);
        auto templateIt = node.find("template");
        if (templateIt != node.end()) {
            if (!templateIt->is_string())
                return expected(childPointer(ptr, "template"), "a template name", *templateIt);
            std::string why;
            const Template* t = templates.get(templateIt->get<std::string>(), why);
            if (!t)
                return fail(childPointer(ptr, "template"), why);
            if (!fits(t->objectCount, depth + t->height - 1, ptr))
                return false;
            out = t->root;
        } else {
            if (!fits(1, depth, ptr))
                return false;
            out.name = "GameObject";
            out.file = file;
        }
        out.pointer = ptr;
        for (auto& [key, value] : node.items()) {
            std::string kptr = childPointer(ptr, key);
            if (key == "template")
                continue;
            int p = property(key, value, kptr, out);
            if (p < 0)
                return false;
            if (p > 0)
                continue;
            if (key == "components") {
                if (!components(value, kptr, out))
                    return false;
            } else if (key == "children") {
                if (!children(value, kptr, depth, out))
                    return false;
            } else if (key == "overrides" && templateIt != node.end()) {
                if (!overrides(value, kptr, out))
                    return false;
            } else {
                return fail(kptr, "unknown key \"" + key +
                                      "\"; expected name, tag, layer, active, position, "
                                      "rotation, scale, components, children" +
                                      (templateIt != node.end() ? ", overrides" : ""));
            }
        }
        return true;
    }
};

} // namespace

bool parseSceneText(std::string_view text, const std::string& file, TemplateLibrary& templates,
                    const ProjectSettings& settings, SceneDesc& out, std::string& error) {
    json doc;
    if (!parseJsonText(text, file, doc, error))
        return false;
    return readJsonValues(file, error, [&] {
        Parser p{{file, error}, templates, settings};
        if (!doc.is_object())
            return p.expected("", "a scene object {\"objects\": [...]}", doc);
        out.file = file;
        if (!doc.contains("objects"))
            log::warn("{}: no \"objects\": the scene is empty", file);
        for (auto& [key, value] : doc.items()) {
            if (key == "name") {
                if (!value.is_string())
                    return p.expected("/name", "a string", value);
                out.name = value.get<std::string>();
            } else if (key == "objects") {
                if (!value.is_array())
                    return p.expected("/objects", "an array of objects", value);
                for (size_t i = 0; i < value.size(); ++i) {
                    ObjectDesc o;
                    if (!p.object(value[i], childPointer("/objects", i), 1, o))
                        return false;
                    out.roots.push_back(std::move(o));
                }
            } else {
                return p.fail("/" + key, "unknown key \"" + key + "\"; expected name, objects");
            }
        }
        return true;
    });
}

bool parseTemplateText(std::string_view text, const std::string& file, TemplateLibrary& templates,
                       const ProjectSettings& settings, Template& out, std::string& error) {
    json doc;
    if (!parseJsonText(text, file, doc, error))
        return false;
    return readJsonValues(file, error, [&] {
        Parser p{{file, error}, templates, settings};
        out.file = file;
        if (!p.object(doc, "", 1, out.root))
            return false;
        out.objectCount = p.objects;
        out.height = p.height;
        return true;
    });
}

} // namespace vyr
