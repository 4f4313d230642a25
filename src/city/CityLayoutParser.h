#pragma once
// The reading rules of the city's layout file: every value is checked where it stands, so the
// first mistake is one line naming the file, its JSON position and what was expected there.

#include "platform/engine/JsonFile.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace vyr {

class CityLayoutParser {
public:
    CityLayoutParser(const std::string& file, std::string& error)
        : errors_{file, error} {}

    // "/streets" + "name" → "/streets/name"; "/streets" + 3 → "/streets/3".
    static std::string at(const std::string& pointer, const std::string& key);
    static std::string at(const std::string& pointer, size_t index);

    // Always false, with the error line set.
    bool fail(const std::string& pointer, const std::string& message);
    // An object holding only the keys a designer may write there (a misspelt key is a mistake,
    // not a silent default).
    bool object(const nlohmann::json& j, const std::string& pointer,
                std::initializer_list<const char*> allowed);
    // An optional number (kept as it was when absent), at least `min`.
    bool number(const nlohmann::json& obj, const std::string& pointer, const char* key, float& out,
                float min = -1e9f);
    bool positive(const nlohmann::json& obj, const std::string& pointer, const char* key,
                  float& out);
    bool text(const nlohmann::json& obj, const std::string& pointer, const char* key,
              std::string& out, bool required);
    bool boolean(const nlohmann::json& obj, const std::string& pointer, const char* key, bool& out);
    bool point(const nlohmann::json& v, const std::string& pointer, Vector2& out);
    // A required list of at least `least` points, each a metre or more from the one before.
    bool points(const nlohmann::json& obj, const std::string& pointer, const char* key,
                size_t least, std::vector<Vector2>& out);
    // An optional [low, high] with 0 < low <= high.
    bool range(const nlohmann::json& obj, const std::string& pointer, const char* key, float& lo,
               float& hi);
    // A required [west, south, east, north].
    bool rect(const nlohmann::json& obj, const std::string& pointer, const char* key, Vector2& min,
              Vector2& max);
    // "#RRGGBB" or [r, g, b].
    bool color(const nlohmann::json& v, const std::string& pointer, Color& out);
    bool color(const nlohmann::json& obj, const std::string& pointer, const char* key, Color& out);
    // An optional list: out is null when the key is absent.
    bool list(const nlohmann::json& obj, const std::string& pointer, const char* key,
              const nlohmann::json*& out);
    // Reads each entry of the list `key` of the layout's top level (none when it is absent) with
    // `read(entry, pointer)`, stopping at the first that fails.
    bool eachEntry(const nlohmann::json& root, const char* key,
                   const std::function<bool(const nlohmann::json&, const std::string&)>& read);
    // Names within one list must differ: they become object names the game finds them by.
    bool unique(std::set<std::string>& names, const std::string& name, const std::string& pointer);

private:
    JsonErrors errors_;
};

} // namespace vyr
