/*
 * Loads JSON in stages, each returning false with a message that starts with the file name.
 * Reading feeds parsing, and the object check comes last; content errors found later go through
 * JsonErrors.
 */
#include "platform/engine/JsonFile.h"

#include "platform/engine/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace vyr {

bool readTextFile(const std::string& file, std::string& out, std::string& error) {
    // Binary mode keeps the bytes as stored, with no newline translation. An empty file still
    // reads successfully as empty text and fails only in the parser.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

bool parseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column, which editors understand.
        size_t line = 1, column = 1;
        // The byte position counts from 1, so only the characters before it are walked: for "{", a
        // newline, two spaces and a bad "x", byte 5 gives 2:3. Columns count bytes, not
        // characters.
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Drops the library's own prefix and position, already given above.
        size_t cut = what.find("syntax error");
        error = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                (cut == std::string::npos ? what : what.substr(cut));
        return false;
    }
}

bool JsonErrors::fail(const std::string& pointer, const std::string& message) {
    error = file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
    return false;
}

bool JsonErrors::expected(const std::string& pointer, const char* what, const nlohmann::json& got) {
    return fail(pointer, std::string("expected ") + what + ", got " + json_io::describe(got));
}

bool readJsonObjectFile(const std::string& file, std::string_view what, nlohmann::json& out,
                        std::string& error) {
    std::string text;
    if (!readTextFile(file, text, error) || !parseJsonText(text, file, out, error))
        return false;
    // On this failure out still holds the parsed value.
    if (!out.is_object()) {
        error = file + ": expected an object of " + std::string(what);
        return false;
    }
    return true;
}

} // namespace vyr
