#include "city/CityLayoutParser.h"

#include "platform/engine/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vyr {
namespace {

std::string fmtNumber(float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

std::string CityLayoutParser::at(const std::string& pointer, const std::string& key) {
    return pointer + "/" + key;
}

std::string CityLayoutParser::at(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

bool CityLayoutParser::fail(const std::string& pointer, const std::string& message) {
    return errors_.fail(pointer, message);
}

bool CityLayoutParser::object(const nlohmann::json& j, const std::string& pointer,
                              std::initializer_list<const char*> allowed) {
    if (!j.is_object())
        return errors_.expected(pointer, "an object", j);
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known)
            return fail(at(pointer, key), "unknown key");
    }
    return true;
}

bool CityLayoutParser::number(const nlohmann::json& obj, const std::string& pointer,
                              const char* key, float& out, float min) {
    if (!obj.contains(key))
        return true;
    const nlohmann::json& v = obj[key];
    if (!v.is_number())
        return errors_.expected(at(pointer, key), "a number", v);
    const float f = v.get<float>();
    if (!std::isfinite(f) || f < min)
        return fail(at(pointer, key), "expected a number of at least " + fmtNumber(min));
    out = f;
    return true;
}
bool CityLayoutParser::positive(const nlohmann::json& obj, const std::string& pointer,
                                const char* key, float& out) {
    if (!number(obj, pointer, key, out))
        return false;
    if (obj.contains(key) && out <= 0)
        return fail(at(pointer, key), "expected a number above 0");
    return true;
}
bool CityLayoutParser::text(const nlohmann::json& obj, const std::string& pointer, const char* key,
                            std::string& out, bool required) {
    if (!obj.contains(key))
        return !required || fail(pointer, std::string("expected the key \"") + key + "\"");
    const nlohmann::json& v = obj[key];
    if (!v.is_string() || v.get<std::string>().empty())
        return errors_.expected(at(pointer, key), "a non-empty string", v);
    out = v.get<std::string>();
    return true;
}
bool CityLayoutParser::boolean(const nlohmann::json& obj, const std::string& pointer,
                               const char* key, bool& out) {
    if (!obj.contains(key))
        return true;
    if (!obj[key].is_boolean())
        return errors_.expected(at(pointer, key), "true or false", obj[key]);
    out = obj[key].get<bool>();
    return true;
}
bool CityLayoutParser::point(const nlohmann::json& v, const std::string& pointer, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !json_io::isFloat(v[0]) || !json_io::isFloat(v[1]))
        return errors_.expected(pointer, "a point [x, z]", v);
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}
bool CityLayoutParser::points(const nlohmann::json& obj, const std::string& pointer,
                              const char* key, size_t least, std::vector<Vector2>& out) {
    const std::string p = at(pointer, key);
    if (!obj.contains(key))
        return fail(pointer, std::string("expected the key \"") + key + "\"");
    const nlohmann::json& v = obj[key];
    if (!v.is_array() || v.size() < least)
        return errors_.expected(
            p, least == 2 ? "a list of at least 2 points" : "a list of at least 3 points", v);
    for (size_t i = 0; i < v.size(); ++i) {
        Vector2 q;
        if (!point(v[i], at(p, i), q))
            return false;
        if (!out.empty() && Vector2::distance(out.back(), q) < 1)
            return fail(at(p, i), "expected a point at least 1 m from the one before");
        out.push_back(q);
    }
    return true;
}
bool CityLayoutParser::range(const nlohmann::json& obj, const std::string& pointer, const char* key,
                             float& lo, float& hi) {
    if (!obj.contains(key))
        return true;
    const nlohmann::json& v = obj[key];
    if (!v.is_array() || v.size() != 2 || !json_io::isFloat(v[0]) || !json_io::isFloat(v[1]) ||
        v[0].get<float>() <= 0 || v[1].get<float>() < v[0].get<float>())
        return errors_.expected(at(pointer, key), "[low, high] with 0 < low <= high", v);
    lo = v[0].get<float>();
    hi = v[1].get<float>();
    return true;
}
bool CityLayoutParser::rect(const nlohmann::json& obj, const std::string& pointer, const char* key,
                            Vector2& min, Vector2& max) {
    if (!obj.contains(key))
        return fail(pointer, std::string("expected the key \"") + key + "\"");
    const nlohmann::json& v = obj[key];
    if (!v.is_array() || v.size() != 4)
        return errors_.expected(at(pointer, key), "[west, south, east, north]", v);
    for (const nlohmann::json& n : v)
        if (!json_io::isFloat(n))
            return errors_.expected(at(pointer, key), "[west, south, east, north]", v);
    min = {v[0].get<float>(), v[1].get<float>()};
    max = {v[2].get<float>(), v[3].get<float>()};
    if (max.x - min.x < 1 || max.y - min.y < 1)
        return fail(at(pointer, key), "expected west < east and south < north");
    return true;
}
bool CityLayoutParser::color(const nlohmann::json& v, const std::string& pointer, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() == 7 && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
            out = {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255,
                   float(rgb & 255) / 255, 1};
            return true;
        }
    } else if (v.is_array() && v.size() == 3 && json_io::isFloat(v[0]) && json_io::isFloat(v[1]) &&
               json_io::isFloat(v[2])) {
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1};
        return true;
    }
    return errors_.expected(pointer, "a colour \"#RRGGBB\" or [r, g, b]", v);
}
bool CityLayoutParser::color(const nlohmann::json& obj, const std::string& pointer, const char* key,
                             Color& out) {
    return !obj.contains(key) || color(obj[key], at(pointer, key), out);
}
bool CityLayoutParser::list(const nlohmann::json& obj, const std::string& pointer, const char* key,
                            const nlohmann::json*& out) {
    out = nullptr;
    if (!obj.contains(key))
        return true;
    if (!obj[key].is_array())
        return errors_.expected(at(pointer, key), "a list", obj[key]);
    out = &obj[key];
    return true;
}
bool CityLayoutParser::eachEntry(
    const nlohmann::json& root, const char* key,
    const std::function<bool(const nlohmann::json&, const std::string&)>& read) {
    const nlohmann::json* entries = nullptr;
    if (!list(root, "", key, entries))
        return false;
    if (!entries)
        return true;
    for (size_t i = 0; i < entries->size(); ++i)
        if (!read((*entries)[i], at("/" + std::string(key), i)))
            return false;
    return true;
}

bool CityLayoutParser::unique(std::set<std::string>& names, const std::string& name,
                              const std::string& pointer) {
    if (!names.insert(name).second)
        return fail(at(pointer, "name"), "expected a name not used before (\"" + name + "\")");
    return true;
}

} // namespace vyr
