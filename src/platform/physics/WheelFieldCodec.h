#pragma once
// Reading and writing the wheel's small records (friction curves, springs) as JSON objects of
// named numbers, shared by their codecs.

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <utility>

namespace vyr::wheel_codec {

using NamedFloat = std::pair<const char*, float*>;

// Sets the named floats present in `in`; an unknown key, a value that is not a number or an
// input that is not an object fails with the reason in error, leaving every field as it was.
bool readObject(const nlohmann::json& in, std::initializer_list<NamedFloat> fields,
                std::string& error);
void writeObject(std::initializer_list<std::pair<const char*, float>> fields, nlohmann::json& out);

} // namespace vyr::wheel_codec
