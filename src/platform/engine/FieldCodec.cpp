#include "platform/engine/FieldCodec.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace vyr {

using nlohmann::json;

namespace json_io {

bool isNull(const json& j) {
    return j.is_null();
}
bool isArray(const json& j) {
    return j.is_array();
}
bool isString(const json& j) {
    return j.is_string();
}
bool isInteger(const json& j) {
    return j.is_number_integer();
}
bool isFloat(const json& j) {
    return j.is_number() && mathf::fitsFloat(j.get<double>());
}
size_t size(const json& j) {
    return j.size();
}
const json& at(const json& j, size_t i) {
    return j[i];
}
std::string string(const json& j) {
    return j.get<std::string>();
}
long long integer(const json& j) {
    return j.get<long long>();
}
void setNull(json& j) {
    j = nullptr;
}
void setArray(json& j) {
    j = json::array();
}
json& append(json& j) {
    j.push_back(nullptr);
    return j.back();
}
void setString(json& j, std::string_view s) {
    j = std::string(s);
}
void setInteger(json& j, long long v) {
    j = v;
}

// Supplies the end of an error sentence such as "expected a number, got a string", so each result
// has to read well after "got".
std::string describe(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unexpected value";
    }
}

void writeObjectPath(const GameObject* target, json& out) {
    if (target)
        out = target->path();
    else
        out = nullptr;
}

GameObject* ownerOf(const Transform& t) {
    return &t.gameObject();
}

} // namespace json_io

namespace {

// Returns false so that a reader can set the error and leave in one statement. The text names the
// kind of input, not its content.
bool fail(std::string& error, const char* expected, const json& in) {
    error = std::string("expected ") + expected + ", got " + json_io::describe(in);
    return false;
}

// A number too large for a float is named as such: "expected a number, got a number" says
// nothing.
bool failFloat(std::string& error, const char* expected, const json& in) {
    if (!in.is_number())
        return fail(error, expected, in);
    error =
        std::string("expected ") + expected + " a float holds (within 3.4e38), got " + in.dump();
    return false;
}

// An integer in [lo, hi]; the unsigned ones above the signed range are never wrapped into it.
bool readInteger(const json& in, long long lo, long long hi, long long& out) {
    if (in.is_number_unsigned()) {
        const auto u = in.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi))
            return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (!in.is_number_integer())
        return false;
    out = in.get<long long>();
    return out >= lo && out <= hi;
}

// Reads n numbers from a JSON array into out.
bool readFloats(const json& in, float* out, size_t n, const char* expected, std::string& error) {
    if (!in.is_array() || in.size() != n)
        return fail(error, expected, in);
    for (size_t i = 0; i < n; ++i) {
        if (!json_io::isFloat(in[i]))
            return in[i].is_number() ? failFloat(error, "numbers", in[i])
                                     : fail(error, expected, in);
        out[i] = in[i].get<float>();
    }
    return true;
}

// Floats are written with the shortest text that reads back to the same value.
json floatJson(float v) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v))
        return nullptr;
    // Widening to double is exact, so narrowing the number again gives the same float.
    return json(double(v));
}

template <size_t N>
void writeFloats(const float (&values)[N], json& out) {
    // Starting from a fresh array drops whatever out held before.
    out = json::array();
    for (float v : values)
        out.push_back(floatJson(v));
}

} // namespace

// Each built-in type's reading and writing; VYR_CODEC wraps them as a FieldCodec.
template <class T>
struct Io;

// Has to follow the Io<T> specialization it uses. The static codec is built on the first get() and
// shared from then on, so its address is stable. The casts require that field points to exactly a
// T, as the void pointer carries no type to check.
#define VYR_CODEC(T)                                                                               \
    const FieldCodec* CodecOf<T>::get() {                                                          \
        static const FieldCodec codec{                                                             \
            Io<T>::expected,                                                                       \
            [](const json& in, void* field, LoadContext& ctx, std::string& error) {                \
                return Io<T>::read(in, *static_cast<T*>(field), ctx, error);                       \
            },                                                                                     \
            [](const void* field, json& out) {                                                     \
                Io<T>::write(*static_cast<const T*>(field), out);                                  \
            }};                                                                                    \
        return &codec;                                                                             \
    }

template <>
struct Io<bool> {
    static constexpr const char* expected = "true or false";
    static bool read(const json& in, bool& value, LoadContext&, std::string& error) {
        // Strict: the numbers 0 and 1 are refused.
        if (!in.is_boolean())
            return fail(error, expected, in);
        value = in.get<bool>();
        return true;
    }
    static void write(const bool& value, json& out) { out = value; }
};
VYR_CODEC(bool)

template <>
struct Io<int> {
    static constexpr const char* expected = "a 32-bit integer";
    static bool read(const json& in, int& value, LoadContext&, std::string& error) {
        long long v = 0;
        if (!readInteger(in, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
            return fail(error, expected, in);
        value = int(v);
        return true;
    }
    static void write(const int& value, json& out) { out = value; }
};
VYR_CODEC(int)

template <>
struct Io<float> {
    static constexpr const char* expected = "a number";
    static bool read(const json& in, float& value, LoadContext&, std::string& error) {
        if (!json_io::isFloat(in))
            return failFloat(error, expected, in);
        value = in.get<float>();
        return true;
    }
    static void write(const float& value, json& out) { out = floatJson(value); }
};
VYR_CODEC(float)

template <>
struct Io<double> {
    static constexpr const char* expected = "a number";
    static bool read(const json& in, double& value, LoadContext&, std::string& error) {
        if (!in.is_number())
            return fail(error, expected, in);
        value = in.get<double>();
        return true;
    }
    static void write(const double& value, json& out) {
        // floatJson would narrow the value and lose digits, so the finite test is repeated here
        // for double.
        out = std::isfinite(value) ? json(value) : json(nullptr);
    }
};
VYR_CODEC(double)

template <>
struct Io<std::string> {
    static constexpr const char* expected = "a string";
    static bool read(const json& in, std::string& value, LoadContext&, std::string& error) {
        if (!in.is_string())
            return fail(error, expected, in);
        value = in.get<std::string>();
        return true;
    }
    static void write(const std::string& value, json& out) { out = value; }
};
VYR_CODEC(std::string)

template <>
struct Io<Vector2> {
    static constexpr const char* expected = "[x, y]";
    static bool read(const json& in, Vector2& value, LoadContext&, std::string& error) {
        // Scratch space: a bad second element leaves value as it was.
        float v[2];
        if (!readFloats(in, v, 2, expected, error))
            return false;
        value = {v[0], v[1]};
        return true;
    }
    static void write(const Vector2& value, json& out) {
        const float v[2] = {value.x, value.y};
        writeFloats(v, out);
    }
};
VYR_CODEC(Vector2)

template <>
struct Io<Vector3> {
    static constexpr const char* expected = "[x, y, z]";
    static bool read(const json& in, Vector3& value, LoadContext&, std::string& error) {
        float v[3];
        if (!readFloats(in, v, 3, expected, error))
            return false;
        value = {v[0], v[1], v[2]};
        return true;
    }
    static void write(const Vector3& value, json& out) {
        // The order has to match read, because position alone ties a number to its member.
        const float v[3] = {value.x, value.y, value.z};
        writeFloats(v, out);
    }
};
VYR_CODEC(Vector3)

template <>
struct Io<Vector4> {
    static constexpr const char* expected = "[x, y, z, w]";
    static bool read(const json& in, Vector4& value, LoadContext&, std::string& error) {
        float v[4];
        if (!readFloats(in, v, 4, expected, error))
            return false;
        value = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static void write(const Vector4& value, json& out) {
        const float v[4] = {value.x, value.y, value.z, value.w};
        writeFloats(v, out);
    }
};
VYR_CODEC(Vector4)

// Rotations are Euler angles in degrees in the files, as designers think of them.
template <>
struct Io<Quaternion> {
    static constexpr const char* expected = "Euler angles [x, y, z] in degrees";
    static bool read(const json& in, Quaternion& value, LoadContext&, std::string& error) {
        float v[3];
        if (!readFloats(in, v, 3, expected, error))
            return false;
        value = Quaternion::euler(v[0], v[1], v[2]);
        return true;
    }
    static void write(const Quaternion& value, json& out) {
        // The quaternion keeps only the rotation, so the angles can differ from those that were
        // read: 370 degrees about an axis may come back as 10.
        Vector3 e = value.eulerAngles();
        const float v[3] = {e.x, e.y, e.z};
        writeFloats(v, out);
    }
};
VYR_CODEC(Quaternion)

template <>
struct Io<Color> {
    static constexpr const char* expected = "[r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\"";
    static bool read(const json& in, Color& value, LoadContext&, std::string& error) {
        // fail runs only when fromHex rejects the text, and as it returns false the whole
        // expression is then false.
        if (in.is_string())
            return Color::fromHex(in.get<std::string>(), value) || fail(error, expected, in);
        // Alpha starts at 1, so [1, 0, 0] loads as opaque red.
        float v[4] = {0, 0, 0, 1};
        // This test must stay ahead of readFloats, which is given the input's own length and would
        // otherwise write past the four slots of v.
        if (!in.is_array() || (in.size() != 3 && in.size() != 4))
            return fail(error, expected, in);
        if (!readFloats(in, v, in.size(), expected, error))
            return false;
        value = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static void write(const Color& value, json& out) {
        const float v[4] = {value.r, value.g, value.b, value.a};
        writeFloats(v, out);
    }
};
VYR_CODEC(Color)

// A mask is its signed integer value (so -24 reads as in the designers' notes).
template <>
struct Io<LayerMask> {
    static constexpr const char* expected = "a layer mask integer";
    static bool read(const json& in, LayerMask& value, LoadContext&, std::string& error) {
        if (!in.is_number_integer())
            return fail(error, expected, in);
        long long v = 0;
        if (!readInteger(in, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<uint32_t>::max(), v))
            return fail(error, "a 32-bit layer mask", in);
        value.bits = uint32_t(v);
        return true;
    }
    static void write(const LayerMask& value, json& out) { out = value.value(); }
};
VYR_CODEC(LayerMask)

template <>
struct Io<TemplateRef> {
    static constexpr const char* expected = "a template name or null";
    static bool read(const json& in, TemplateRef& value, LoadContext& ctx, std::string& error) {
        // Cleared first, so null unsets the reference and a wrong type leaves it empty. Unlike the
        // number readers, this one changes the field even when it fails.
        value = TemplateRef{};
        if (in.is_null())
            return true;
        if (!in.is_string())
            return fail(error, expected, in);
        // The name is stored before the lookup, so after a failed lookup it remains beside a null
        // target. The lookup gets error to explain itself.
        value.name = in.get<std::string>();
        value.target = ctx.findTemplate(value.name, error);
        return value.target != nullptr;
    }
    static void write(const TemplateRef& value, json& out) {
        // Only the name is written; target is found again from it on the next read.
        if (value.name.empty())
            out = nullptr;
        else
            out = value.name;
    }
};
VYR_CODEC(TemplateRef)

bool readEnum(const EnumTable& table, const json& in, int& out, std::string& error) {
    if (in.is_string()) {
        std::string name = in.get<std::string>();
        for (const auto& [n, v] : table.values)
            if (n == name) {
                out = v;
                return true;
            }
        error = "unknown value \"" + name + "\"; expected one of";
        for (const auto& [n, v] : table.values)
            error += " " + n;
        return false;
    }
    long long v = 0;
    if (readInteger(in, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
        out = int(v);
        return true;
    }
    return fail(error, "the name of a value", in);
}

void writeEnum(const EnumTable& table, int value, json& out) {
    // When two names share a value the first in the table is written, so a later alias can be read
    // but comes back under the first name.
    for (const auto& [n, v] : table.values)
        if (v == value) {
            out = n;
            return;
        }
    // A value without a name is kept as its number instead of being lost.
    out = value;
}

} // namespace vyr
