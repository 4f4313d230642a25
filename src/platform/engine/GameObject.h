#pragma once
// A scene object: name, tag, layer, active flag, a transform with ordered children and a list of
// components. Objects belong to the world; the scene they were loaded with ends them on the next
// scene load unless they were marked to survive.

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vyr {

class Component;
class World;
struct TypeInfo;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // "Root/Child/Grandchild": the names from the scene root down.
    std::string path() const;

    // Adds a component; when the object is active it wakes (and enables) at once.
    template <class T>
    T* addComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned), registeredType(typeid(T)));
        return raw;
    }
    Component* addComponent(const TypeInfo& type);
    Component* addComponent(std::string_view typeName);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isUsable(*c))
                return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isUsable(*c))
                out.push_back(t);
    }
    // Searches this object, then its descendants depth-first (inactive ones only if asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_)
            return;
        getComponents(out);
        for (Transform* c : transform_.children())
            c->gameObject().getComponentsInChildren(out, includeInactive);
    }
    // Searches this object, then its ancestors.
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().getComponent<T>())
                return found;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;

    // Every component, destroyed-but-not-yet-removed ones included.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    // The scene generation the object belongs to; a scene load ends the earlier ones.
    int sceneId() const { return sceneId_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ObjectBuilder;
    friend class SceneManager;

    static bool isUsable(const Component& c);
    static const TypeInfo* registeredType(const std::type_info& cppType);
    void attach(std::unique_ptr<Component> c, const TypeInfo* type);
    void onParentChanged(bool wasRoot);
    int rootIndex() const;
    void setRootIndex(int index);
    void refreshActive(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // false until the world activates the object
    bool survivesSceneLoad_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool held_ = false; // built but not yet released for activation (scene and template loads)
    int sceneId_ = 0;
    size_t ownerIndex_ = 0;      // position in the world's object list
    bool reclaimQueued_ = false; // in the world's list of objects to reclaim
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace vyr
