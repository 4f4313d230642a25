#include "platform/engine/ObjectBuilder.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

#include <nlohmann/json.hpp>

namespace vyr {

GameObject* ObjectBuilder::build(const ObjectDesc& desc, Transform* parent) {
    GameObject* root = buildObject(desc, parent, true);
    if (root)
        built_.push_back(root);
    return root;
}

GameObject* ObjectBuilder::buildObject(const ObjectDesc& desc, Transform* parent, bool root) {
    GameObject& o = world_.createObject(desc.name, parent, !root);
    o.setTag(desc.tag);
    o.setLayer(desc.layer);
    o.activeSelf_ = desc.active;
    Transform& t = o.transform();
    t.setLocalPosition(desc.position);
    t.setLocalRotation(Quaternion::euler(desc.rotation));
    t.setLocalScale(desc.scale);
    for (const ComponentDesc& cd : desc.components) {
        Component* c = o.addComponent(*cd.type);
        c->setEnabled(cd.enabled);
        current_ = &o;
        for (auto& [key, value] : cd.fields.values().items()) {
            const FieldInfo* field = cd.type->findField(key);
            currentSite_ = {&desc, &cd, &key};
            std::string why;
            if (!field->codec->read(value, field->access(*c), *this, why)) {
                error_ = currentSite_.describe() + ": " + why;
                if (root)
                    world_.destroyNow(o);
                return nullptr;
            }
        }
    }
    for (const ObjectDesc& child : desc.children) {
        if (!buildObject(child, &t, false)) {
            if (root)
                world_.destroyNow(o);
            return nullptr;
        }
    }
    return &o;
}

std::string ObjectBuilder::FieldSite::describe() const {
    // A value that came from an override reports the place recorded for that override, not the
    // component it landed in.
    auto overridden = component->overrideSites.find(*key);
    if (overridden != component->overrideSites.end())
        return overridden->second;
    const std::string& file = component->file.empty() ? object->file : component->file;
    return file + ": " + component->pointer + "/" + *key;
}

void ObjectBuilder::deferReference(std::string path, void* field, Assign assign) {
    fixups_.push_back({std::move(path), field, assign, current_, currentSite_});
}

const Template* ObjectBuilder::findTemplate(std::string_view name, std::string& error) {
    return templates_.get(name, error);
}

// Splits an absolute path at its first slash: "/City/Door/Knob" looks for a root named City and
// then for "Door/Knob" below it, while "City" alone is the root itself. A root with the right name
// but without the rest of the path does not end the search; the next root is tried.
GameObject* ObjectBuilder::lookup(const std::string& path, GameObject& holder, Scope scope) const {
    if (path == "." || path.rfind("./", 0) == 0 || path.rfind("..", 0) == 0) {
        Transform* t = holder.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    std::string_view p = path;
    if (!p.empty() && p.front() == '/')
        p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view head = p.substr(0, slash);
    auto search = [&](GameObject* root) -> GameObject* {
        if (root->name() != head)
            return nullptr;
        if (slash == std::string_view::npos)
            return root;
        Transform* t = root->transform().find(p.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    };
    // Roots built here come first, so a new copy refers to its own parts before any object of the
    // same name in the world.
    for (GameObject* root : built_)
        if (GameObject* found = search(root))
            return found;
    if (scope == Scope::BuiltOnly)
        return nullptr;
    // Held roots are skipped, so a reference never lands on an object of another build that has
    // not been released.
    for (GameObject* root : world_.roots())
        if (!root->held_ && (scope == Scope::World || root->survivesSceneLoad()))
            if (GameObject* found = search(root))
                return found;
    return nullptr;
}

bool ObjectBuilder::resolve(Scope scope) {
    for (const Fixup& f : fixups_) {
        GameObject* target = lookup(f.path, *f.holder, scope);
        if (!target) {
            error_ = f.site.describe() + ": no object at \"" + f.path + "\"";
            return false;
        }
        std::string why;
        if (!f.assign(f.field, target, why)) {
            error_ = f.site.describe() + ": " + why;
            return false;
        }
    }
    // Cleared only on success. A failure stops at the first bad reference, with earlier ones
    // already assigned, so the caller should discard rather than use the objects.
    fixups_.clear();
    return true;
}

void ObjectBuilder::discard() {
    for (GameObject* o : built_)
        world_.destroyNow(*o);
    built_.clear();
    fixups_.clear();
}

} // namespace vyr
