#include "platform/engine/JsonFile.h"

#include "platform/engine/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <type_traits>

namespace vyr {

using nlohmann::json;

namespace {

// The library's own tree builder, with a depth count in front of it and its errors kept with
// their position instead of thrown: the readers after it recurse, so depth is bounded here.
class BoundedDomParser {
public:
    explicit BoundedDomParser(json& out)
        : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // A number too large is reported once read past: point at its first character instead.
        errorAt = std::is_same_v<Exception, nlohmann::detail::out_of_range>
                      ? position + 1 - std::min(position, token.size())
                      : position;
        message = e.what();
        return false;
    }

    bool tooDeep = false;
    std::size_t errorAt = 0;
    std::string message;

private:
    bool deeper() {
        tooDeep = ++depth_ > load_limits::maxJsonDepth;
        return !tooDeep;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
};

// Only reached on an error: where the nesting first goes past the limit.
std::size_t offsetPastDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > load_limits::maxJsonDepth)
                return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::string place(std::string_view text, const std::string& file, std::size_t offset) {
    // A line and column, which editors understand, from the count of bytes read.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while ..."
// keeps from "syntax error"; other messages lose their bracketed id.
std::string plainMessage(const std::string& what) {
    if (std::size_t cut = what.find("syntax error"); cut != std::string::npos)
        return what.substr(cut);
    if (what.rfind("[json.exception.", 0) == 0)
        if (std::size_t cut = what.find("] "); cut != std::string::npos)
            return what.substr(cut + 2);
    return what;
}

} // namespace

bool readTextFile(const std::string& file, std::string& out, std::string& error) {
    // Looked at before opening: opening a FIFO would wait for a writer, a device never ends.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = file + ": cannot be read";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = file + ": not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    // Read in pieces up to one byte past the limit: the size on disk may change under us.
    std::string text;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, std::size_t(in.gcount()));
        if (text.size() > load_limits::maxFileBytes) {
            error =
                file + ": larger than " + std::to_string(load_limits::maxFileBytes >> 20) + " MiB";
            return false;
        }
    }
    if (in.bad()) {
        error = file + ": cannot be read";
        return false;
    }
    out = std::move(text);
    return true;
}

bool parseJsonText(std::string_view text, const std::string& file, json& out, std::string& error) {
    json doc;
    BoundedDomParser sax(doc);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const json::exception& e) {
        error = file + ": " + plainMessage(e.what());
        return false;
    }
    if (sax.tooDeep) {
        error = place(text, file, offsetPastDepth(text)) + "nested deeper than " +
                std::to_string(load_limits::maxJsonDepth) + " levels";
        return false;
    }
    if (!ok) {
        error = place(text, file, sax.errorAt) + plainMessage(sax.message);
        return false;
    }
    out = std::move(doc);
    return true;
}

bool readJsonValues(const std::string& file, std::string& error,
                    const std::function<bool()>& read) {
    try {
        return read();
    } catch (const json::exception& e) {
        error = file + ": " + plainMessage(e.what());
        return false;
    }
}

bool JsonErrors::fail(const std::string& pointer, const std::string& message) {
    error = file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
    return false;
}

bool JsonErrors::expected(const std::string& pointer, const char* what, const json& got) {
    return fail(pointer, std::string("expected ") + what + ", got " + json_io::describe(got));
}

bool readJsonObjectFile(const std::string& file, std::string_view what, json& out,
                        std::string& error) {
    std::string text;
    if (!readTextFile(file, text, error) || !parseJsonText(text, file, out, error))
        return false;
    if (!out.is_object()) {
        error = file + ": expected an object of " + std::string(what);
        return false;
    }
    return true;
}

} // namespace vyr
