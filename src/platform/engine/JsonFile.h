#pragma once
// Reading the game's JSON files (scenes, templates, scripts, the city layout, aircraft, input and
// project settings) with one kind of message and one set of limits: a file that cannot be read
// names itself, a syntax error gives the line and column an editor jumps to, and no file, however
// broken or hostile, can make a loader crash, hang or run out of memory.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vyr {

// Far above what any content needs; they only stop a broken or hostile file.
namespace load_limits {
inline constexpr std::size_t maxFileBytes = std::size_t(16) << 20;
inline constexpr int maxJsonDepth = 256;          // nested arrays and objects in one file
inline constexpr int maxObjectDepth = 64;         // levels of children, templates included
inline constexpr std::size_t maxObjects = 200000; // objects one scene load or template may hold
} // namespace load_limits

// The whole file; false with "<file>: cannot be read", "<file>: not a regular file" (a FIFO, a
// device, a folder) or "<file>: larger than 16 MiB".
bool readTextFile(const std::string& file, std::string& out, std::string& error);

// False with "<file>:<line>:<column>: ..." when the text is not JSON, holds a number no double
// can hold, or nests deeper than load_limits::maxJsonDepth.
bool parseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   std::string& error);

// Runs a loader's reading of parsed values; a JSON exception it lets through (a value of a type
// it did not check) becomes "<file>: <message>" instead of ending the game.
bool readJsonValues(const std::string& file, std::string& error, const std::function<bool()>& read);

// Content errors of a JSON file, one line each: "<file>: /json/pointer: message". The base of
// the file parsers (scenes, templates, animators), which stop at their first mistake.
struct JsonErrors {
    const std::string& file;
    std::string& error;

    // Sets error; always false, so a parser can `return fail(...)`.
    bool fail(const std::string& pointer, const std::string& message);
    bool expected(const std::string& pointer, const char* what, const nlohmann::json& got);
};

// Both, for a file that must hold one object: "<file>: expected an object of <what>" otherwise.
bool readJsonObjectFile(const std::string& file, std::string_view what, nlohmann::json& out,
                        std::string& error);

} // namespace vyr
