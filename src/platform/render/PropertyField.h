#pragma once
// A scene-data field that stands for a getter and a setter of its component. Scene loads and the
// console's `set` go through the setter, so a change takes effect the moment it is made (a
// renderer's colour reaches its material at once, with nothing compared per frame), and the
// dump and `get` read the value really in use. For value types that have a codec.

#include "platform/engine/FieldCodec.h"

#include <string>
#include <type_traits>
#include <utility>

namespace vyr {

template <class Setter>
struct SetterTraits;
template <class C, class A>
struct SetterTraits<void (C::*)(A)> {
    using Owner = C;
    using Value = std::remove_cvref_t<A>;
};

template <auto Get, auto Set>
class PropertyField {
public:
    using Owner = typename SetterTraits<decltype(Set)>::Owner;
    using Value = typename SetterTraits<decltype(Set)>::Value;

    explicit PropertyField(Owner* owner)
        : owner_(owner) {}
    PropertyField(const PropertyField&) = delete;
    PropertyField& operator=(const PropertyField&) = delete;

    Value get() const { return (owner_->*Get)(); }
    void set(Value v) const { (owner_->*Set)(std::move(v)); }

private:
    Owner* owner_; // the component the field belongs to
};

template <auto Get, auto Set>
struct CodecOf<PropertyField<Get, Set>> {
    using Field = PropertyField<Get, Set>;
    using Value = typename Field::Value;

    static const FieldCodec* get() {
        static const FieldCodec codec{CodecOf<Value>::get()->expected, &read, &write};
        return &codec;
    }

private:
    static bool read(const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
        const Field& f = *static_cast<const Field*>(field);
        // Decoded into a copy first: a value that does not parse leaves the component as it was.
        Value v = f.get();
        if (!CodecOf<Value>::get()->read(in, &v, ctx, error))
            return false;
        f.set(std::move(v));
        return true;
    }
    static void write(const void* field, nlohmann::json& out) {
        const Value v = static_cast<const Field*>(field)->get();
        CodecOf<Value>::get()->write(&v, out);
    }
};

} // namespace vyr
