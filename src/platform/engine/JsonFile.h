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

// Both, for a file that must hold one object: "<file>: expected an object of <what>" otherwise.
bool readJsonObjectFile(const std::string& file, std::string_view what, nlohmann::json& out,
                        std::string& error);

} // namespace vyr
