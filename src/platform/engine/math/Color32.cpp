/*
 * Converts colours between float and 8-bit channels, and blends two 8-bit colours directly.
 */
#include "platform/engine/math/Color32.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace vyr {

namespace {

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(mathf::clamp01(channel) * 255.0f));
}

} // namespace

Color32 Color32::fromColor(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color Color32::toColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color32 Color32::lerp(Color32 a, Color32 b, float t) {
    t = mathf::clamp01(t);
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace vyr
