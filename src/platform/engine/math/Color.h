#pragma once
// Linear-float RGBA colours for materials, lights, UI and debug drawing, with the hex notation
// used in data files ("#RRGGBB" / "#RRGGBBAA"). Hue is in degrees like every other angle.

#include <string>
#include <string_view>

namespace vyr {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 1, 0, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // All four channels, t clamped to [0, 1].
    static Color lerp(Color a, Color b, float t);
    static Color lerpUnclamped(Color a, Color b, float t);

    // Parses "#RRGGBB" (opaque) or "#RRGGBBAA", either case; leaves out untouched and returns
    // false on anything else.
    static bool fromHex(std::string_view text, Color& out);
    // "#RRGGBBAA" with channels clamped to [0, 1] and rounded to 8 bits.
    std::string toHex() const;

    // Hue in degrees [0, 360), saturation and value in [0, 1]; alpha is ignored.
    static void rgbToHsv(Color c, float& hue, float& saturation, float& value);
    // Opaque colour from hue in degrees (any value, wrapped), saturation and value.
    static Color hsvToRgb(float hue, float saturation, float value);

    // Perceived brightness (Rec. 601 weights).
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
inline Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
inline Color operator*(float s, Color c) {
    return c * s;
}
inline Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
inline bool operator==(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool operator!=(Color a, Color b) {
    return !(a == b);
}

} // namespace vyr
