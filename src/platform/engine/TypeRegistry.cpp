/*
 * Holds the registered component types in one list and answers lookups by scanning it. Members are
 * searched along the base links that setBase() makes, so a derived type must be linked before its
 * inherited fields and operations can be found. parseOpArg() turns text into the argument an
 * operation's call receives.
 */
#include "platform/engine/TypeRegistry.h"

#include <cassert>
#include <charconv>
#include <cstdlib>

namespace vyr {

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    // The nearest type wins: a field of the same name in a derived type hides the base's.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName)
                return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& op : t->operations)
            if (op.name == opName)
                return &op;
    return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName)
            return true;
    return false;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base)
        base->forEachField(fn);
    for (const auto& f : fields)
        fn(f);
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    assert(!find(info->name) && "component type registered twice");
    // Each TypeInfo has its own allocation, so references and base links to it stay valid when the
    // list grows.
    types_.push_back(std::move(info));
    return *types_.back();
}

void TypeRegistry::setBase(std::string_view derived, std::string_view base) {
    auto* d = const_cast<TypeInfo*>(find(derived));
    const TypeInfo* b = find(base);
    assert(d && b && "both types must be registered before linking them");
    d->base = b;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name)
            return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(const std::type_info& cppType) const {
    // Matches the exact class only; an unregistered subclass of a registered type gives null.
    for (const auto& t : types_)
        if (*t->cppType == cppType)
            return t.get();
    return nullptr;
}

bool parseOpArg(ArgKind kind, std::string_view text, OpArg& out, std::string& error) {
    out = OpArg{};
    out.kind = kind;
    switch (kind) {
    case ArgKind::None:
        if (!text.empty()) {
            error = "takes no argument";
            return false;
        }
        return true;
    case ArgKind::String: out.s = std::string(text); return true;
    case ArgKind::Bool:
        if (text == "true" || text == "1") {
            out.b = true;
            return true;
        }
        if (text == "false" || text == "0") {
            out.b = false;
            return true;
        }
        error = "expected true or false";
        return false;
    case ArgKind::Int: {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out.i);
        // from_chars stops at the first character it cannot use, so "12x" parses 12 but leaves end
        // short of the text and is refused. A value too large for int fails through ec.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            error = "expected an integer";
            return false;
        }
        return true;
    }
    case ArgKind::Float: {
        // strtof needs a terminated string, which a string_view does not promise.
        std::string copy(text);
        char* end = nullptr;
        out.f = std::strtof(copy.c_str(), &end);
        if (copy.empty() || end != copy.c_str() + copy.size()) {
            error = "expected a number";
            return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace vyr
