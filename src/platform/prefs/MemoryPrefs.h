#pragma once
// The profile that forgets everything at exit: used by tests and by `--profile :memory:`, and as
// the read cache in front of the on-disk profile, so both share one set of lookup rules.

#include "platform/prefs/Prefs.h"

#include <map>

namespace vyr {

class MemoryPrefs final : public Prefs {
public:
    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    void setInt(std::string_view key, int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void
    forEach(const std::function<void(const std::string&, const PrefValue&)>& fn) const override;

    // A profile keeps only finite floats: an inf or NaN (a play time summed past float range, a
    // division by zero upstream) is refused with a logged error and the old value stays.
    static bool storable(std::string_view key, float value);

private:
    // Null when the key is absent or holds another type.
    const PrefValue* find(std::string_view key, PrefType type) const;
    // The key's value reset to `type`, created if absent; reuses the node of an existing key.
    PrefValue& reset(std::string_view key, PrefType type);

    // std::less<> lets the per-frame reads look up a string_view without building a string.
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace vyr
