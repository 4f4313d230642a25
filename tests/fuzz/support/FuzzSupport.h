#pragma once
// What every fuzz target shares: the input as text, and a log that keeps nothing, so a run of
// millions of inputs neither floods the terminal nor grows the list of warnings.

#include "platform/engine/Log.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyr::fuzz {

inline std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as JSON, discarded (is_discarded()) when it is not: for the targets whose subject is
// what comes after the parse. The game's own file reading is fuzzed by the scene, template,
// input settings and city layout targets.
nlohmann::json jsonOf(const uint8_t* data, size_t size);

// Once per input: the log forgets what the last input made it remember.
inline void quietLog() {
    static const bool silenced = [] {
        log::setSink([](log::Level, std::string_view) {});
        return true;
    }();
    (void)silenced;
    log::clearWarnings();
    log::forgetCauses();
}

// A broken promise of the code under test: libFuzzer records the input that led here.
[[noreturn]] void violated(std::string_view what);

} // namespace vyr::fuzz
