// The name parsers: settings written into object names as "_key:value_". Plain text work only,
// so they build on their own (the part-name fuzz target links them without the flight model).
#include "flight/GAircraft.h"

#include <cctype>
#include <charconv>

namespace vyr {
namespace {

// Works on a copy, so the caller's text keeps its case. The cast matters: std::tolower is
// undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Turns "min" into "_min:". The leading underscore keeps a key from matching the tail of a longer
// word: "_min:" is not found in "wing_xmin:5_".
std::string keyOf(std::string_view id) {
    std::string key;
    key.reserve(id.size() + 2);
    key += '_';
    key += id;
    key += ':';
    return key;
}

// Where the value starts and how long it is; false when the prefix is missing, stands at
// position 0, or no suffix follows it.
bool locate(std::string_view s, std::string_view prefix, std::string_view suffix, size_t& start,
            size_t& length) {
    // The first occurrence decides, so when a key is repeated the leftmost value counts.
    const size_t at = s.find(prefix);
    if (at == std::string_view::npos || at == 0)
        return false;
    start = at + prefix.size();
    // Searching from start skips the underscore that opens the key. In "wing_min:5_" the key is at
    // 4, start is 9 and end is 10, so length is 1. An empty value, as in "_min:_", gives length 0
    // and still counts as found.
    const size_t end = s.find(suffix, start);
    if (end == std::string_view::npos)
        return false;
    length = end - start;
    return true;
}

// A decimal number: optional sign, digits with an optional point, optional exponent. Anything
// else (blanks, "inf", hexadecimal, trailing text) is not a number and gives 0.
float parseNumber(std::string_view text) {
    // std::from_chars accepts a minus sign but no plus sign, so the plus has to go first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Looks behind the minus sign so that "-inf" and "-nan", which std::from_chars would accept,
    // fail the digit test below. "-.5" passes it.
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return 0;
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Both tests are needed: "5deg" parses without an error but stops before the end, and "1e99"
    // is consumed whole but does not fit a float. Each gives 0.
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

// Any other text, the empty one included, counts as false.
bool truthy(std::string_view text) {
    const std::string lower = lowered(text);
    return lower == "true" || lower == "1" || lower == "enabled";
}

} // namespace

bool GAircraft::FindIsSet(std::string_view s, std::string_view prefix, std::string_view suffix) {
    size_t start = 0;
    size_t length = 0;
    return locate(s, prefix, suffix, start, length);
}

// The lowered copies are temporaries that live until the call returns, long enough for the views
// made of them.
bool GAircraft::FindIsSetIgnoreCase(std::string_view s, std::string_view prefix,
                                    std::string_view suffix) {
    return FindIsSet(lowered(s), lowered(prefix), lowered(suffix));
}

// Replaces nothing: it tells whether "_id:" and a later "_" are in the text, whatever stands
// between them.
bool GAircraft::ReplaceIsSetIgnoreCase(std::string_view s, std::string_view id) {
    return FindIsSetIgnoreCase(s, keyOf(id), "_");
}

// Clears value when nothing is found, so a caller that must keep an earlier value has to pass a
// separate variable.
bool GAircraft::FindString(std::string_view s, std::string_view prefix, std::string_view suffix,
                           std::string& value) {
    size_t start = 0;
    size_t length = 0;
    if (!locate(s, prefix, suffix, start, length)) {
        value.clear();
        return false;
    }
    value.assign(s.substr(start, length));
    return true;
}

// The text is lowered along with the key, so the value comes back in lower case too: "_Id:Left_"
// yields "left".
bool GAircraft::FindStringIgnoreCase(std::string_view s, std::string_view prefix,
                                     std::string_view suffix, std::string& value) {
    return FindString(lowered(s), lowered(prefix), lowered(suffix), value);
}

// The default stands in for a missing key, not for an empty value: "_id:_" returns an empty
// string.
std::string GAircraft::ReplaceStringIgnoreCase(std::string_view s, std::string_view id,
                                               std::string_view defaultvalue) {
    std::string value;
    if (!FindStringIgnoreCase(s, keyOf(id), "_", value))
        return std::string(defaultvalue);
    return value;
}

// The result tells whether the key is there, not whether its text is a number: "_min:abc_" returns
// true with value 0.
bool GAircraft::FindFloat(std::string_view s, std::string_view prefix, std::string_view suffix,
                          float& value) {
    std::string text;
    const bool found = FindString(s, prefix, suffix, text);
    value = found ? parseNumber(text) : 0.0f;
    return found;
}

bool GAircraft::FindFloatIgnoreCase(std::string_view s, std::string_view prefix,
                                    std::string_view suffix, float& value) {
    return FindFloat(lowered(s), lowered(prefix), lowered(suffix), value);
}

// A malformed number therefore yields 0, not defaultvalue, which is kept for an absent key.
float GAircraft::ReplaceFloatIgnoreCase(std::string_view s, std::string_view id,
                                        float defaultvalue) {
    float value = 0;
    return FindFloatIgnoreCase(s, keyOf(id), "_", value) ? value : defaultvalue;
}

// Writes value in either case; an absent key leaves it false.
bool GAircraft::FindBool(std::string_view s, std::string_view prefix, std::string_view suffix,
                         bool& value) {
    std::string text;
    const bool found = FindString(s, prefix, suffix, text);
    value = found && truthy(text);
    return found;
}

bool GAircraft::FindBoolIgnoreCase(std::string_view s, std::string_view prefix,
                                   std::string_view suffix, bool& value) {
    return FindBool(lowered(s), lowered(prefix), lowered(suffix), value);
}

// An explicit "_id:0_" overrides a default of true, because the choice hangs on the key being
// found and not on its value.
bool GAircraft::ReplaceBoolIgnoreCase(std::string_view s, std::string_view id, bool defaultvalue) {
    bool value = false;
    return FindBoolIgnoreCase(s, keyOf(id), "_", value) ? value : defaultvalue;
}

} // namespace vyr
