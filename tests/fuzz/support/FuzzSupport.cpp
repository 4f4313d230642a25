#include "support/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace vyr::fuzz {

nlohmann::json jsonOf(const uint8_t* data, size_t size) {
    return nlohmann::json::parse(data, data + size, nullptr, false);
}

void violated(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", int(what.size()), what.data());
    std::abort();
}

} // namespace vyr::fuzz
