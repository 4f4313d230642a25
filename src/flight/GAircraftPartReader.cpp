#include "flight/GAircraftPartReader.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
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

// What a number in a part name may be. A value beyond it is a typing slip ("rpms:1e38"), not
// an aircraft, and would send the simulation to infinity.
struct NumberRange {
    double low;
    double high;
};

bool endsWithIgnoreCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size())
        return false;
    text.remove_prefix(text.size() - end.size());
    return std::equal(text.begin(), text.end(), end.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

NumberRange rangeOf(std::string_view key) {
    // The pivots' open limits default to ±1e9; nothing else in an aircraft comes near it.
    constexpr NumberRange anyNumber{-1e9, 1e9};
    const struct {
        std::string_view key;
        NumberRange range;
    } ranges[] = {
        {"rpms", {0, 1e5}},
        {"theoreticalTargetRpms", {0, 1e5}},
        {"rpmThreshold", {0, 1e5}},
        {"bladeNumber", {0, 100}},
        {"mass", {0, 1e7}},
        {"bladeMass", {0, 1e7}},
        {"exponent", {0, 10}},
        {"coefficientExponent", {0, 10}},
        {"basicRotorAirdensityExp", {0, 10}},
    };
    for (const auto& r : ranges)
        if (r.key == key)
            return r.range;
    // A filter is the share of the new value taken each step.
    if (endsWithIgnoreCase(key, "filter"))
        return {0, 1};
    return anyNumber;
}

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
    std::string text;
    if (!find(key, text))
        return false;
    // Read wide first, so that a number no float holds is seen rather than read as 0.
    double wide = 0;
    const char* first = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // Words ("inf", "fast") are no numbers and read as 0, as any text that does not parse.
    const bool numeric =
        digits != last && (std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.');
    const auto [end, error] = std::from_chars(first, last, wide);
    const NumberRange range = rangeOf(key);
    if (numeric && end == last && error != std::errc::invalid_argument &&
        (error == std::errc::result_out_of_range || !(wide >= range.low && wide <= range.high))) {
        log::error("aircraft part \"{}\": {} {} is outside {:g} to {:g}; the key is ignored",
                   name(), key, text, range.low, range.high);
        return false;
    }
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
