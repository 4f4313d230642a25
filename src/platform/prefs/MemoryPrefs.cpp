#include "platform/prefs/MemoryPrefs.h"

#include "platform/engine/Log.h"

#include <cmath>

namespace vyr {

// No conversion is made: a key set to the integer 3 gives getFloat() its fallback.
const PrefValue* MemoryPrefs::find(std::string_view key, PrefType type) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != type)
        return nullptr;
    return &it->second;
}

// Blanks all three value fields, so nothing of an earlier type lingers; the setter then fills the
// one that matches.
PrefValue& MemoryPrefs::reset(std::string_view key, PrefType type) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), PrefValue{}).first;
    PrefValue& v = it->second;
    v.type = type;
    v.i = 0;
    v.f = 0.0f;
    v.s.clear();
    return v;
}

int32_t MemoryPrefs::getInt(std::string_view key, int32_t fallback) const {
    const PrefValue* v = find(key, PrefType::Int);
    return v ? v->i : fallback;
}

float MemoryPrefs::getFloat(std::string_view key, float fallback) const {
    const PrefValue* v = find(key, PrefType::Float);
    return v ? v->f : fallback;
}

std::string MemoryPrefs::getString(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = find(key, PrefType::String);
    return v ? v->s : std::string(fallback);
}

void MemoryPrefs::setInt(std::string_view key, int32_t value) {
    reset(key, PrefType::Int).i = value;
}

bool MemoryPrefs::storable(std::string_view key, float value) {
    if (std::isfinite(value))
        return true;
    log::error("Profile: refused to store {} under '{}' (not a finite number); the old value "
               "stays",
               value, key);
    return false;
}

void MemoryPrefs::setFloat(std::string_view key, float value) {
    if (storable(key, value))
        reset(key, PrefType::Float).f = value;
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
    reset(key, PrefType::String).s.assign(value);
}

// Ignores the type, so this can be true while a getter still returns its fallback.
bool MemoryPrefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

// fn receives references into the map during the walk and must not delete keys from it.
void MemoryPrefs::forEach(
    const std::function<void(const std::string&, const PrefValue&)>& fn) const {
    for (const auto& [key, value] : values_)
        fn(key, value);
}

} // namespace vyr
