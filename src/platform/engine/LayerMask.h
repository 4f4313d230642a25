#pragma once
// A set of the 32 layers as bits. Masks written as signed integers keep their two's complement
// bits, so -24 means "every layer but 0, 1, 2 and 4".

#include <cstdint>

namespace vyr {

struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int32_t value)
        : bits(uint32_t(value)) {}
    static constexpr LayerMask everything() { return LayerMask(-1); }
    static constexpr LayerMask layer(int index) {
        LayerMask m;
        m.bits = (index >= 0 && index < 32) ? (1u << index) : 0u;
        return m;
    }
    constexpr bool contains(int layerIndex) const {
        return layerIndex >= 0 && layerIndex < 32 && (bits >> layerIndex) & 1u;
    }
    constexpr int32_t value() const { return int32_t(bits); }
    constexpr LayerMask operator|(LayerMask o) const {
        LayerMask m;
        m.bits = bits | o.bits;
        return m;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace vyr
