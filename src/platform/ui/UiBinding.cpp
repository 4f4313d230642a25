/*
 * Reads, writes and carries out calls described as data. readBinding checks the shape of the JSON
 * and stores names and argument text, leaving names unresolved and the argument unparsed. call
 * then looks up the component and operation by name on each use and builds an argument of the type
 * the operation declares. Failures come back as false with a reason in error.
 */
#include "platform/ui/UiBinding.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace vyr {

namespace {

// An event value handed to an operation of another argument type, as animation events do.
OpArg convert(const OpArg& from, ArgKind to) {
    OpArg out;
    out.kind = to;
    // Numbers and flags pass through one float, so each target needs a single conversion: true
    // becomes 1, and 2.7 handed to an Int operation becomes 2.
    const float f = from.kind == ArgKind::Int    ? float(from.i)
                    : from.kind == ArgKind::Bool ? (from.b ? 1.0f : 0.0f)
                                                 : from.f;
    switch (to) {
    case ArgKind::Int: out.i = int(f); break;
    case ArgKind::Float: out.f = f; break;
    case ArgKind::Bool: out.b = f != 0; break;
    case ArgKind::String:
        // Shown as a player reads it: "7", "0.5", "true".
        if (from.kind == ArgKind::String)
            out.s = from.s;
        else if (from.kind == ArgKind::Bool)
            out.s = from.b ? "true" : "false";
        else
            out.s = fmt::format("{}", f);
        break;
    case ArgKind::None: break;
    }
    return out;
}

} // namespace

bool UiBinding::call(const OpArg* eventValue, std::string& error) const {
    GameObject* o = target.get();
    if (!o) {
        error = "its target object is missing";
        return false;
    }
    Component* c = o->getComponent(component);
    if (!c) {
        error = "\"" + o->path() + "\" has no " + component;
        return false;
    }
    const OperationInfo* op = c->typeInfo()->findOperation(operation);
    if (!op) {
        error = component + " has no operation \"" + operation + "\"";
        return false;
    }
    // The binding's own argument wins over the event's value. With neither, the operation gets a
    // default OpArg marked with the kind it expects; an operation without an argument ignores
    // both.
    OpArg arg;
    if (op->argument != ArgKind::None) {
        if (hasArgument) {
            // The parser's reason is wrapped with the component and operation names.
            if (!parseOpArg(op->argument, argument, arg, error)) {
                error = component + "." + operation + ": " + error;
                return false;
            }
        } else if (eventValue) {
            arg = convert(*eventValue, op->argument);
        } else {
            arg.kind = op->argument;
        }
    }
    op->call(*c, arg);
    return true;
}

namespace {

bool readBinding(const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
    auto& b = *static_cast<UiBinding*>(field);
    // Clears the old contents first, so an argument from an earlier read cannot survive when the
    // new data has none.
    b = UiBinding{};
    if (!in.is_object()) {
        error = "expected {\"target\": path, \"component\": type, \"operation\": name, "
                "\"argument\": value}, got " +
                json_io::describe(in);
        return false;
    }
    // Unknown keys are refused, so a misspelling such as "arguments" is reported instead of
    // silently dropping the value.
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            error = "unknown binding key \"" + key + "\"";
            return false;
        }
    }
    for (const char* key : {"component", "operation"}) {
        // The contains test must come first: indexing a const JSON object with an absent key is
        // not allowed.
        if (!in.contains(key) || !in[key].is_string() || in[key].get<std::string>().empty()) {
            error = std::string("/") + key + ": expected a name";
            return false;
        }
    }
    b.component = in["component"].get<std::string>();
    b.operation = in["operation"].get<std::string>();
    if (in.contains("argument")) {
        const nlohmann::json& a = in["argument"];
        // The library counts null as primitive, so it is excluded separately.
        if (!a.is_primitive() || a.is_null()) {
            error = "/argument: expected a number, true/false or a text";
            return false;
        }
        // Kept as text because the operation's type is not known yet: 3 becomes "3" and true
        // becomes "true". Strings are taken directly, since dump would add quotes.
        b.argument = a.is_string() ? a.get<std::string>() : a.dump();
        b.hasArgument = true;
    }
    std::string path = ".";
    if (in.contains("target")) {
        if (!in["target"].is_string()) {
            error = "/target: expected an object path";
            return false;
        }
        path = in["target"].get<std::string>();
    }
    // Only the path and the address of b.target are handed over; no object is looked up here.
    ctx.deferReference(path, &b.target, &CodecOf<Ref<GameObject>>::assign);
    return true;
}

void writeBinding(const void* field, nlohmann::json& out) {
    const auto& b = *static_cast<const UiBinding*>(field);
    out = nlohmann::json::object();
    json_io::writeObjectPath(b.target.get(), out["target"]);
    out["component"] = b.component;
    out["operation"] = b.operation;
    // Written as a string even if it was read as a number: 3 comes back out as "3", which reads to
    // the same text.
    if (b.hasArgument)
        out["argument"] = b.argument;
}

} // namespace

const FieldCodec* CodecOf<UiBinding>::get() {
    static const FieldCodec codec{"a binding {\"target\", \"component\", \"operation\"}",
                                  &readBinding, &writeBinding};
    return &codec;
}

} // namespace vyr
