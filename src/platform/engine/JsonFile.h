#pragma once
// Reading the game's JSON files (scenes, templates, animators, settings) with one kind of
// message: a file that cannot be read names itself, a syntax error gives the line and column an
// editor jumps to.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace vyr {

// The whole file; false with "<file>: cannot be read".
bool readTextFile(const std::string& file, std::string& out, std::string& error);

// False with "<file>:<line>:<column>: syntax error ..." when the text is not JSON.
bool parseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   std::string& error);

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
