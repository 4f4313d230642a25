#pragma once
// A scripted run's state dump reduced to what the game decided: the same script, seed and
// scene must give the same canonical form on every play, and its hash is kept as the golden
// value. The real-time seconds (top level and of each analytics entry) are left out: they
// measure the machine, not the game. Numbers stay as the dump printed them: the dump and this
// form are written by the same JSON printer, whose shortest round-trip digits a re-read keeps.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace vyr::test {

// 64-bit FNV-1a: simple, stable across compilers and platforms, enough to tell dumps apart.
inline uint64_t fnv1a64(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Keys in sorted order, no whitespace, the wall-clock fields removed.
inline std::string canonicalDump(nlohmann::json dump) {
    if (dump.is_object()) {
        dump.erase("realtime");
        if (auto analytics = dump.find("analytics");
            analytics != dump.end() && analytics->is_array())
            for (nlohmann::json& entry : *analytics)
                if (entry.is_object())
                    entry.erase("realtime");
    }
    return dump.dump();
}

// "0x" and sixteen lower-case hex digits: the stored form of a golden hash.
inline std::string hashText(uint64_t h) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "0x";
    for (int shift = 60; shift >= 0; shift -= 4)
        out += digits[(h >> shift) & 0xf];
    return out;
}

} // namespace vyr::test
