#pragma once
// How one field type is read from and written to scene JSON. Built-in codecs cover numbers,
// text, vectors, colours, layer masks, enumerations, lists, references to objects and components
// and template names; other modules add codecs for their own asset types the same way.

#include "platform/engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vyr {

class GameObject;
class Transform;
struct Template;

// What a reader needs from the load in progress: deferred reference resolution (objects may be
// named before they exist) and the template library.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    using Assign = bool (*)(void* field, GameObject* target, std::string& error);
    // Resolves `path` when the whole load is built, then calls assign (target may be null only
    // for a null path).
    virtual void deferReference(std::string path, void* field, Assign assign) = 0;
    virtual const Template* findTemplate(std::string_view name, std::string& error) = 0;
};

struct FieldCodec {
    const char* expected; // what the JSON must be, for messages: "a number", "[x, y, z]"
    bool (*read)(const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error);
    void (*write)(const void* field, nlohmann::json& out);
};

template <class T, class = void>
struct CodecOf; // specialised below and in FieldCodec.cpp

#define VYR_DECLARE_CODEC(T)                                                                       \
    template <>                                                                                    \
    struct CodecOf<T> {                                                                            \
        static const FieldCodec* get();                                                            \
    }

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct LayerMask;
VYR_DECLARE_CODEC(bool);
VYR_DECLARE_CODEC(int);
VYR_DECLARE_CODEC(float);
VYR_DECLARE_CODEC(double);
VYR_DECLARE_CODEC(std::string);
VYR_DECLARE_CODEC(Vector2);
VYR_DECLARE_CODEC(Vector3);
VYR_DECLARE_CODEC(Vector4);
VYR_DECLARE_CODEC(Quaternion);
VYR_DECLARE_CODEC(Color);
VYR_DECLARE_CODEC(LayerMask);

// A template named in scene data ("Car"), resolved through the template library at load.
struct TemplateRef {
    const Template* get() const { return target; }
    explicit operator bool() const { return target != nullptr; }
    const Template* target = nullptr;
    std::string name;
};
VYR_DECLARE_CODEC(TemplateRef);

// JSON access for the generic codecs below, so headers need only the forward declarations.
namespace json_io {
bool isNull(const nlohmann::json& j);
bool isArray(const nlohmann::json& j);
bool isString(const nlohmann::json& j);
bool isInteger(const nlohmann::json& j);
// A number a float holds without turning into infinity (1e300 would).
bool isFloat(const nlohmann::json& j);
size_t size(const nlohmann::json& j);
const nlohmann::json& at(const nlohmann::json& j, size_t i);
std::string string(const nlohmann::json& j);
long long integer(const nlohmann::json& j);
void setNull(nlohmann::json& j);
void setArray(nlohmann::json& j);
nlohmann::json& append(nlohmann::json& j);
void setString(nlohmann::json& j, std::string_view s);
void setInteger(nlohmann::json& j, long long v);
std::string describe(const nlohmann::json& j); // "a string", "an object" ...
// The scene path of an object for writing references ("Root/Child"), or null.
void writeObjectPath(const GameObject* target, nlohmann::json& out);
GameObject* ownerOf(const Transform& t);
} // namespace json_io

// Names of an enumeration's values, registered once (registerEnum) and used by its codec.
struct EnumTable {
    std::vector<std::pair<std::string, int>> values;
    bool registered = false;
};
template <class E>
EnumTable& enumTable() {
    static EnumTable table;
    return table;
}
template <class E>
void registerEnum(std::initializer_list<std::pair<const char*, E>> values) {
    EnumTable& t = enumTable<E>();
    t.values.clear();
    for (auto& [name, value] : values)
        t.values.emplace_back(name, int(value));
    t.registered = true;
}
bool readEnum(const EnumTable& table, const nlohmann::json& in, int& out, std::string& error);
void writeEnum(const EnumTable& table, int value, nlohmann::json& out);

template <class E>
struct CodecOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldCodec* get() {
        static const FieldCodec codec{
            "the name of a value",
            [](const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
                int v = 0;
                if (!readEnum(enumTable<E>(), in, v, error))
                    return false;
                *static_cast<E*>(field) = E(v);
                return true;
            },
            [](const void* field, nlohmann::json& out) {
                writeEnum(enumTable<E>(), int(*static_cast<const E*>(field)), out);
            }};
        return &codec;
    }
};

template <class T>
struct CodecOf<std::vector<T>> {
    static const FieldCodec* get() {
        static const FieldCodec codec{
            "an array",
            [](const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
                if (!json_io::isArray(in)) {
                    error = std::string("expected an array, got ") + json_io::describe(in);
                    return false;
                }
                auto& list = *static_cast<std::vector<T>*>(field);
                list.clear();
                list.resize(json_io::size(in));
                const FieldCodec* element = CodecOf<T>::get();
                for (size_t i = 0; i < list.size(); ++i) {
                    if (!element->read(json_io::at(in, i), &list[i], ctx, error)) {
                        error = "[" + std::to_string(i) + "]: " + error;
                        return false;
                    }
                }
                return true;
            },
            [](const void* field, nlohmann::json& out) {
                json_io::setArray(out);
                const FieldCodec* element = CodecOf<T>::get();
                for (const T& item : *static_cast<const std::vector<T>*>(field))
                    element->write(&item, json_io::append(out));
            }};
        return &codec;
    }
};

// References: a path string ("Player", "./Wheel", "../Door") or null.
template <class T>
struct CodecOf<Ref<T>> {
    static bool assign(void* field, GameObject* target, std::string& error);
    static const FieldCodec* get() {
        static const FieldCodec codec{
            "an object path or null",
            [](const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
                auto& ref = *static_cast<Ref<T>*>(field);
                ref.reset();
                if (json_io::isNull(in))
                    return true;
                if (!json_io::isString(in)) {
                    error = std::string("expected an object path or null, got ") +
                            json_io::describe(in);
                    return false;
                }
                ctx.deferReference(json_io::string(in), field, &assign);
                return true;
            },
            [](const void* field, nlohmann::json& out) {
                const T* target = static_cast<const Ref<T>*>(field)->get();
                if constexpr (std::is_same_v<T, GameObject>)
                    json_io::writeObjectPath(target, out);
                else if constexpr (std::is_same_v<T, Transform>)
                    json_io::writeObjectPath(target ? json_io::ownerOf(*target) : nullptr, out);
                else
                    json_io::writeObjectPath(target ? &target->gameObject() : nullptr, out);
            }};
        return &codec;
    }
};

} // namespace vyr

#include "platform/engine/GameObject.h"

template <class T>
bool vyr::CodecOf<vyr::Ref<T>>::assign(void* field, GameObject* target, std::string& error) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if constexpr (std::is_same_v<T, GameObject>) {
        ref = target;
    } else if constexpr (std::is_same_v<T, Transform>) {
        ref = target ? &target->transform() : nullptr;
    } else {
        T* c = target ? target->getComponent<T>() : nullptr;
        if (target && !c) {
            error = "\"" + target->path() + "\" has no component of the referenced type";
            return false;
        }
        ref = c;
    }
    return true;
}
