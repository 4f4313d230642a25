#pragma once
// 8-bit RGBA colours: the compact form for vertex colours, textures and UI atlases.

#include "platform/engine/math/Color.h"

#include <cstdint>

namespace vyr {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    // Channels are clamped to [0, 1] and rounded to the nearest step.
    static Color32 fromColor(Color c);
    Color toColor() const;
    // Channelwise, t clamped to [0, 1].
    static Color32 lerp(Color32 a, Color32 b, float t);
};

inline bool operator==(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool operator!=(Color32 a, Color32 b) {
    return !(a == b);
}

} // namespace vyr
