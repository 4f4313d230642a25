/*
 * Converts between Key values and their spellings through one table indexed by the enum's value
 * and generated from the same list as the enum.
 */
#include "platform/input/Key.h"

#include <array>

namespace vyr {
namespace {

#define VYR_INPUT_KEY_NAME(name) #name,
constexpr std::array<std::string_view, keyCount> names = {"None",
                                                          VYR_INPUT_KEYS(VYR_INPUT_KEY_NAME)};
#undef VYR_INPUT_KEY_NAME

} // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < names.size() ? names[index] : std::string_view("None");
}

bool keyFromName(std::string_view name, Key& out) {
    // Starts at 1 so the text "None" fails to parse; out stays untouched on failure.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i] == name) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

} // namespace vyr
