/*
 * Color blending and conversion between float channels, hex text and hue, saturation and value.
 * Hex output goes through Color32, so it carries 8 bits per channel. The HSV pair works with hue
 * in degrees and ignores alpha: hsvToRgb returns 1 for it, so callers must carry their own across
 * a round trip.
 */
#include "platform/engine/math/Color.h"

#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace vyr {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// A t outside 0 to 1 extrapolates past a or b, so channels can leave their usual range.
Color Color::lerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Color::lerp(Color a, Color b, float t) {
    return lerpUnclamped(a, b, mathf::clamp01(t));
}

bool Color::fromHex(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    // Alpha is preset to 1 because the seven-character form never fills it. "#FF8000" becomes 1,
    // 128/255, 0, 1. out is written only once all digits have parsed.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]);
        const int lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::toHex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    const Color32 c = Color32::fromColor(*this);
    std::string s = "#";
    for (uint8_t v : {c.r, c.g, c.b, c.a}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

void Color::rgbToHsv(Color c, float& hue, float& saturation, float& value) {
    const float maxC = std::fmax(c.r, std::fmax(c.g, c.b));
    const float minC = std::fmin(c.r, std::fmin(c.g, c.b));
    const float delta = maxC - minC;
    value = maxC;
    saturation = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue, and returning here also avoids dividing by a zero delta below.
    if (delta <= 0.0f) {
        hue = 0.0f;
        return;
    }
    float h;
    if (maxC == c.r)
        h = (c.g - c.b) / delta;
    else if (maxC == c.g)
        h = 2.0f + (c.b - c.r) / delta;
    else
        h = 4.0f + (c.r - c.g) / delta;
    // Hue is negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.5, or -30
    // degrees, which wraps to 330.
    hue = mathf::repeat(h * 60.0f, 360.0f);
}

Color Color::hsvToRgb(float hue, float saturation, float value) {
    const float h = mathf::repeat(hue, 360.0f) / 60.0f;
    const int sector = static_cast<int>(h);
    // f is the position within the 60-degree sector; q falls and t rises along it, while p is the
    // lowest channel. Hue 90 at full saturation and value gives sector 1, f 0.5 and the color
    // (0.5, 1, 0).
    const float f = h - static_cast<float>(sector);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
    case 0: return {value, t, p, 1};
    case 1: return {q, value, p, 1};
    case 2: return {p, value, t, 1};
    case 3: return {p, q, value, 1};
    case 4: return {t, p, value, 1};
    default: return {value, p, q, 1};
    }
}

} // namespace vyr
