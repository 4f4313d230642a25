#pragma once
// Turns parsed object descriptions into live objects. Everything is built held back (nothing
// wakes), every field is set and every reference resolved; only when all of it succeeded does
// the caller release the objects. On any error the half-built objects vanish without a callback.

#include "platform/engine/FieldCodec.h"
#include "platform/engine/SceneData.h"

#include <string>
#include <vector>

namespace vyr {

class GameObject;
class TemplateLibrary;
class Transform;
class World;

class ObjectBuilder final : public LoadContext {
public:
    ObjectBuilder(World& world, TemplateLibrary& templates)
        : world_(world)
        , templates_(templates) {}

    // Builds one held hierarchy; null on error (see error()).
    GameObject* build(const ObjectDesc& desc, Transform* parent);
    // Where absolute paths look after the objects just built: nowhere else, in the objects that
    // survive a scene load (a scene being loaded), or in the whole world (an instantiation).
    enum class Scope { BuiltOnly, Survivors, World };
    // Resolves the references of everything built so far; relative paths ("./Wheel", "../Door")
    // start at the object holding the field.
    bool resolve(Scope scope);
    // Destroys everything built (no callbacks: nothing woke).
    void discard();
    const std::vector<GameObject*>& built() const { return built_; }
    const std::string& error() const { return error_; }

    void deferReference(std::string path, void* field, Assign assign) override;
    const Template* findTemplate(std::string_view name, std::string& error) override;

private:
    // Where a field was written, spelled out only for a message: building a copy of a template
    // must not pay for text it almost never shows. The descriptions outlive the builder.
    struct FieldSite {
        const ObjectDesc* object = nullptr;
        const ComponentDesc* component = nullptr;
        const std::string* key = nullptr;
        std::string describe() const; // "file: /json/pointer"
    };
    struct Fixup {
        std::string path;
        void* field;
        Assign assign;
        GameObject* holder;
        FieldSite site;
    };

    GameObject* buildObject(const ObjectDesc& desc, Transform* parent, bool root);
    GameObject* lookup(const std::string& path, GameObject& holder, Scope scope) const;

    World& world_;
    TemplateLibrary& templates_;
    std::vector<GameObject*> built_;
    std::vector<Fixup> fixups_;
    GameObject* current_ = nullptr;
    FieldSite currentSite_;
    std::string error_;
};

} // namespace vyr
