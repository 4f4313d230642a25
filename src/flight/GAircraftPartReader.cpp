/*
 * Looks up "_key:value_" properties in one object's name and writes those found into the caller's
 * fields. The constructor lowers the name once, and each lookup lowers only its key before handing
 * both to the aircraft's case-sensitive parsers. A field whose key is absent keeps its value.
 */
#include "flight/GAircraftPartReader.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <climits>

namespace vyr {
namespace {

// "_" + the key in lower case + ":", built on the stack: a drive record reads some 150 keys.
class LowerKey {
public:
    explicit LowerKey(std::string_view id) {
        assert(id.size() + 2 <= sizeof(text_) && "property keys are short words");
        // Without the assert, a key over 62 characters is cut to fit the buffer. "Min" gives size
        // 5 and the text "_min:".
        size_ = std::min(id.size(), sizeof(text_) - 2) + 2;
        text_[0] = '_';
        for (size_t i = 0; i + 2 < size_; ++i)
            text_[i + 1] = char(std::tolower(static_cast<unsigned char>(id[i])));
        text_[size_ - 1] = ':';
    }
    // The view points into this object, so it must not outlive it; a temporary LowerKey lasts
    // through the call it is passed to.
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[64];
    size_t size_;
};

} // namespace

LineRenderer* ensureLineRenderer(GameObject& child) {
    if (auto* line = child.getComponent<LineRenderer>())
        return line;
    return child.addComponent<LineRenderer>();
}

// Keeps references, so the aircraft and the object must outlive the reader. A later renaming of
// the object does not reach the lookups.
PartReader::PartReader(const GAircraft& aircraft, GameObject& object)
    : aircraft_(aircraft)
    , object_(object)
    , lowerName_(object.name()) {
    for (char& c : lowerName_)
        c = char(std::tolower(static_cast<unsigned char>(c)));
}

bool PartReader::find(std::string_view key, std::string& value) const {
    return GAircraft::FindString(lowerName_, LowerKey(key), "_", value);
}

bool PartReader::findNumber(std::string_view key, float& value) const {
    return GAircraft::FindFloat(lowerName_, LowerKey(key), "_", value);
}

bool PartReader::present(std::string_view key) const {
    return GAircraft::FindIsSet(lowerName_, LowerKey(key), "_");
}

bool PartReader::integer(std::string_view key, int& field, bool roundDown) {
    float value = 0;
    if (!findNumber(key, value))
        return false;
    // With roundDown 2.7 becomes 2 and -2.4 becomes -3; without it they become 3 and -2. The work
    // is done in double because float cannot hold INT_MAX exactly.
    const double whole = roundDown ? std::floor(double(value)) : std::round(double(value));
    // Out-of-range numbers stop at the ends of int instead of wrapping.
    field = whole >= double(INT_MAX) ? INT_MAX : whole <= double(INT_MIN) ? INT_MIN : int(whole);
    logProperty(numberLog(), key, field);
    return true;
}

bool PartReader::flag(std::string_view key, bool& field) {
    // FindBool writes false for an absent key, so a local takes the result and field stays
    // untouched.
    bool value = false;
    if (!GAircraft::FindBool(lowerName_, LowerKey(key), "_", value))
        return false;
    field = value;
    logProperty(aircraft_, key, value);
    return true;
}

// Falls back to the reader's own aircraft while no singleton is set.
const GAircraft& PartReader::numberLog() const {
    return GAircraft::singleton ? *GAircraft::singleton : aircraft_;
}

} // namespace vyr
