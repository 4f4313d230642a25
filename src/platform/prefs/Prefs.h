#pragma once
// The player's profile as game code sees it: a flat store of typed values under text keys
// ("vyr_cash", "vyr_last_mission"), read every frame by the HUD and written whenever the game
// has something to remember between runs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vyr {

enum class PrefType { Int, Float, String };

// One stored value; only the field matching `type` is meaningful, the others stay zero/empty.
struct PrefValue {
    PrefType type = PrefType::Int;
    int32_t i = 0;
    float f = 0.0f;
    std::string s{};

    friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

// Keys are case-sensitive and hold one value each; writing a key with another type replaces it.
// Reading a key that is absent, or stored with another type, gives the fallback.
class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // Every key in key order, for the state dump and the console.
    virtual void
    forEach(const std::function<void(const std::string&, const PrefValue&)>& fn) const = 0;

    // The writes between the two reach the disk together or not at all: a first-run guard and
    // the values it guards, a mission's progress and its reward. Batches nest; the outermost
    // end commits. Reads see every write at once, as always. Use PrefsBatch.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// One batch for the scope's lifetime; a null profile makes it do nothing.
class PrefsBatch {
public:
    explicit PrefsBatch(Prefs* prefs)
        : prefs_(prefs) {
        if (prefs_)
            prefs_->beginBatch();
    }
    ~PrefsBatch() {
        if (prefs_)
            prefs_->endBatch();
    }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    Prefs* prefs_;
};

} // namespace vyr
