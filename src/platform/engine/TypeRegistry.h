#pragma once
// The reflection registry: every component type registers its name, its configuration fields
// (with the defaults a new component has) and the operations that scene data, buttons,
// animation events and the console call by name. Loading, the console and the state dump all
// read and write fields through here.

#include "platform/engine/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vyr {

class Component;

enum class ArgKind { None, Int, Float, Bool, String };

struct OpArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
};

struct FieldInfo {
    std::string name;
    const FieldCodec* codec;
    // Scene data may set it; state fields are only reported (dump, console get).
    bool configurable;
    std::function<void*(Component&)> access;
};

struct OperationInfo {
    std::string name;
    ArgKind argument;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    // The C++ class, so a component added in code finds its registered name and fields.
    const std::type_info* cppType = nullptr;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Own fields first, then the base type's.
    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view opName) const;
    bool isA(std::string_view typeName) const;
    // Every field, base type's first, in registration order.
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info)
        : info_(info) {}

    template <class T>
    TypeBuilder& field(std::string name, T C::*member) {
        addField(std::move(name), member, true);
        return *this;
    }
    // Runtime state shown by the dump and the console, not set by scene data.
    template <class T>
    TypeBuilder& state(std::string name, T C::*member) {
        addField(std::move(name), member, false);
        return *this;
    }

    // Fields a component inherits from a plain state struct it is composed of.
    template <class T, class B>
    requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>) TypeBuilder& field(std::string name,
                                                                                  T B::*member) {
        return field(std::move(name), static_cast<T C::*>(member));
    }
    template <class T, class B>
    requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>) TypeBuilder& state(std::string name,
                                                                                  T B::*member) {
        return state(std::move(name), static_cast<T C::*>(member));
    }

    // A field a member pointer cannot name, reached through an accessor that gives it from the
    // component (T& from C&): a member of one element of an array member, so that a repeated
    // block is stored as an array of one struct while each of its fields keeps its own name.
    template <class Get>
    requires(!std::is_member_pointer_v<Get> &&
             std::is_invocable_v<const Get&, C&>) TypeBuilder& field(std::string name, Get get) {
        addAccessedField(std::move(name), std::move(get), true);
        return *this;
    }
    template <class Get>
    requires(!std::is_member_pointer_v<Get> &&
             std::is_invocable_v<const Get&, C&>) TypeBuilder& state(std::string name, Get get) {
        addAccessedField(std::move(name), std::move(get), false);
        return *this;
    }

    template <class R>
    TypeBuilder& op(std::string name, R (C::*fn)()) {
        info_.operations.push_back(
            {std::move(name), ArgKind::None,
             [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class A>
    TypeBuilder& op(std::string name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        constexpr ArgKind kind = argKindOf<Arg>();
        info_.operations.push_back({std::move(name), kind, [fn](Component& c, const OpArg& a) {
                                        (static_cast<C&>(c).*fn)(argValue<Arg>(a));
                                    }});
        return *this;
    }

private:
    template <class T>
    void addField(std::string name, T C::*member, bool configurable) {
        info_.fields.push_back(
            {std::move(name), CodecOf<T>::get(), configurable,
             [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); }});
    }
    template <class Get>
    void addAccessedField(std::string name, Get get, bool configurable) {
        using Result = std::invoke_result_t<const Get&, C&>;
        static_assert(std::is_lvalue_reference_v<Result> &&
                          !std::is_const_v<std::remove_reference_t<Result>>,
                      "an accessor gives the field itself, writable");
        info_.fields.push_back(
            {std::move(name), CodecOf<std::remove_cvref_t<Result>>::get(), configurable,
             [get = std::move(get)](Component& c) -> void* { return &get(static_cast<C&>(c)); }});
    }
    template <class A>
    static constexpr ArgKind argKindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
            return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<A>)
            return ArgKind::Float;
        else
            return ArgKind::String;
    }
    template <class A>
    static A argValue(const OpArg& a) {
        if constexpr (std::is_same_v<A, bool>)
            return a.b;
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
            return A(a.i);
        else if constexpr (std::is_floating_point_v<A>)
            return A(a.f);
        else
            return A(a.s);
    }

    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& global();

    // Registers C under `name` with its fields and operations from C::reflect(TypeBuilder<C>&).
    // Registering a name twice is a programmer error.
    template <class C>
    const TypeInfo& add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->cppType = &typeid(C);
        info->create = [] { return std::unique_ptr<Component>(new C()); };
        TypeBuilder<C> builder(*info);
        C::reflect(builder);
        return insert(std::move(info));
    }
    // Links a derived type to its registered base, so the base's fields and operations apply.
    void setBase(std::string_view derived, std::string_view base);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& cppType) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Parses a console or binding argument for an operation ("12", "0.5", "true", text).
bool parseOpArg(ArgKind kind, std::string_view text, OpArg& out, std::string& error);

} // namespace vyr
