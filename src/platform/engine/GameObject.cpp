/*
 * Keeps an object's effective active state in step with its own flag, its parent, and the held and
 * destroyed marks. Activation requests and parent changes both end in refreshActive, which tells
 * the world about each component before it goes down to the children. Hooks may re-enter this code
 * during that walk, so the loops recheck live state after calls out.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vyr {

GameObject::GameObject(World& world, std::string name)
    : world_(&world)
    , name_(std::move(name))
    , transform_(*this) {}

// Defaulted here because destroying the component list needs the complete Component type, which
// the header only forward-declares.
GameObject::~GameObject() = default;

bool GameObject::isUsable(const Component& c) {
    return c.alive();
}

const TypeInfo* GameObject::registeredType(const std::type_info& cppType) {
    return TypeRegistry::global().find(cppType);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_)
        return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !held_ && !destroyed_;
    // An unchanged state ends the walk: the children already reflect it.
    if (now == activeInHierarchy_)
        return;
    // Stored before any hook runs, so a component added by a hook sees the new state in attach.
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now)
            return; // a hook flipped the object again; that call has done the rest
        Component& c = *components_[i];
        if (now)
            world_->componentActivated(c);
        else
            world_->componentDeactivated(c);
    }
    if (activeInHierarchy_ != now)
        return;
    const auto& kids = transform_.children();
    // With children A, B, C, if A leaves at index 0, B moves into its place and the index stays 0.
    for (size_t i = 0; i < kids.size();) {
        Transform* kid = kids[i];
        kid->gameObject().refreshActive(activeInHierarchy_);
        // A child that left during its wake (a vehicle detaching itself) moved the later ones
        // down: the one now at this place has not been seen yet.
        if (i < kids.size() && kids[i] == kid)
            ++i;
    }
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        result = t->gameObject().name_ + "/" + result;
    return result;
}

void GameObject::attach(std::unique_ptr<Component> owned, const TypeInfo* type) {
    Component& c = *owned;
    c.gameObject_ = this;
    c.typeInfo_ = type;
    // Ownership, back pointer and type are in place before activation, so a waking component can
    // already reach its object. Growing the list moves only the pointers, so the reference stays
    // valid.
    components_.push_back(std::move(owned));
    if (activeInHierarchy_)
        world_->componentActivated(c);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    attach(std::move(c), &type);
    return raw;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) {
        log::warnOnce(typeName, "no component type named \"{}\"", typeName);
        return nullptr;
    }
    return addComponent(*type);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->alive() && c->typeInfo() && c->typeInfo()->isA(typeName))
            return c.get();
    return nullptr;
}

void GameObject::onParentChanged(bool wasRoot) {
    bool isRoot = transform_.parent() == nullptr;
    // The caller passes the earlier root status because the transform already has its new parent.
    // The root list is updated before hooks can run.
    if (wasRoot && !isRoot)
        world_->dropRoot(*this);
    else if (!wasRoot && isRoot)
        world_->adoptRoot(*this);
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

int GameObject::rootIndex() const {
    const auto& roots = world_->roots();
    // Gives the number of roots when this object is not one.
    return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::setRootIndex(int index) {
    auto& roots = world_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end())
        return;
    roots.erase(it);
    // Clamped after the removal: moving A to 5 in A, B, C leaves two entries, so 5 becomes 2 and
    // the order is B, C, A.
    index = std::clamp(index, 0, int(roots.size()));
    roots.insert(roots.begin() + index, this);
}

} // namespace vyr
