/*
 * Moves named floats between a record and a JSON object, driven by the name list the caller
 * passes. A record's reader and writer must list the same names for its output to load again.
 */
#include "platform/physics/WheelFieldCodec.h"

#include "platform/engine/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace vyr::wheel_codec {

bool readObject(const nlohmann::json& in, std::initializer_list<NamedFloat> fields,
                std::string& error) {
    if (!in.is_object()) {
        error = "expected an object of numbers, got " + json_io::describe(in);
        return false;
    }
    // Values wait here beside their targets until the last key has passed its checks; a bad third
    // key must not leave the first two applied.
    std::vector<std::pair<float*, float>> values;
    for (const auto& [key, value] : in.items()) {
        float* target = nullptr;
        for (const NamedFloat& f : fields)
            if (key == f.first)
                target = f.second;
        if (!target) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        if (!value.is_number()) {
            error = "expected a number for \"" + key + "\", got " + json_io::describe(value);
            return false;
        }
        values.emplace_back(target, value.get<float>());
    }
    // An empty object arrives here with nothing to store and still succeeds.
    for (auto& [target, value] : values)
        *target = value;
    return true;
}

void writeObject(std::initializer_list<std::pair<const char*, float>> fields, nlohmann::json& out) {
    out = nlohmann::json::object();
    for (const auto& [name, value] : fields)
        out[name] = value;
}

} // namespace vyr::wheel_codec
