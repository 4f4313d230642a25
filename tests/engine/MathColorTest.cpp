/*
 * Checks colour conversion and arithmetic: hex text, hue/saturation/value, float channels and byte
 * channels. The hex and HSV tables feed parameterised tests in which one body runs per row, while
 * plain tests cover clamping, rounding and wrapping. Float colours may hold values outside 0 to 1;
 * the limits are applied on the way to hex text or bytes.
 */
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vyr {
namespace {

struct HexCase {
    const char* text;
    bool valid;
    Color expected = {};
};

const HexCase hexCases[] = {
    {.text = "#FF0000", .valid = true, .expected = Color::red()},
    {.text = "#00ff00", .valid = true, .expected = Color::green()},
    {.text = "#0000FF80", .valid = true, .expected = {0, 0, 1, 128 / 255.0f}},
    {.text = "#FFFFFF00", .valid = true, .expected = {1, 1, 1, 0}},
    {.text = "FF0000", .valid = false},
    {.text = "#FF00", .valid = false},
    {.text = "#FF0000F", .valid = false},
    {.text = "#GG0000", .valid = false},
    {.text = "#FF 000", .valid = false},
    {.text = "", .valid = false},
};

class ColorHex : public testing::TestWithParam<HexCase> {};

TEST_P(ColorHex, ParsesSixOrEightDigitsAndRejectsTheRest) {
    const HexCase& c = GetParam();
    // Odd values that no row expects, so a rejected text is shown to leave the output argument as
    // it was.
    const Color untouched{0.1f, 0.2f, 0.3f, 0.4f};
    Color out = untouched;
    ASSERT_EQ(Color::fromHex(c.text, out), c.valid) << c.text;
    EXPECT_EQ(out, c.valid ? c.expected : untouched) << c.text;
}

// No name generator here: texts such as "#FF0000" are not valid gtest names, so the rows are
// numbered.
INSTANTIATE_TEST_SUITE_P(Table, ColorHex, testing::ValuesIn(hexCases));

TEST(ColorHex, WritesEightDigitsThatParseBack) {
    EXPECT_EQ(Color::red().toHex(), "#FF0000FF");
    // 2 and -1 are clamped to FF and 00; 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ((Color{2, -1, 0.5f, 1}.toHex()), "#FF0080FF");
    Color back;
    ASSERT_TRUE(Color::fromHex((Color{0.2f, 0.4f, 0.6f, 0.8f}.toHex()), back));
    EXPECT_EQ(back, (Color{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f}));
}

struct HsvCase {
    const char* name;
    Color rgb;
    float hue;
    float saturation;
    float value;
};

const HsvCase hsvCases[] = {
    {.name = "red", .rgb = Color::red(), .hue = 0, .saturation = 1, .value = 1},
    {.name = "yellow", .rgb = Color::yellow(), .hue = 60, .saturation = 1, .value = 1},
    {.name = "green", .rgb = Color::green(), .hue = 120, .saturation = 1, .value = 1},
    {.name = "cyan", .rgb = Color::cyan(), .hue = 180, .saturation = 1, .value = 1},
    {.name = "blue", .rgb = Color::blue(), .hue = 240, .saturation = 1, .value = 1},
    {.name = "magenta", .rgb = Color::magenta(), .hue = 300, .saturation = 1, .value = 1},
    {.name = "rose", .rgb = {1, 0, 0.5f}, .hue = 330, .saturation = 1, .value = 1},
    {.name = "darkOrange", .rgb = {0.5f, 0.25f, 0}, .hue = 30, .saturation = 1, .value = 0.5f},
    {.name = "gray", .rgb = Color::gray(), .hue = 0, .saturation = 0, .value = 0.5f},
    {.name = "black", .rgb = Color::black(), .hue = 0, .saturation = 0, .value = 0},
};

class ColorHsv : public testing::TestWithParam<HsvCase> {};

TEST_P(ColorHsv, ConvertsBothWaysWithHueInDegrees) {
    const HsvCase& c = GetParam();
    // Starting at -1 shows that rgbToHsv writes all three outputs, even for gray and black, where
    // hue has no meaning and is expected as 0.
    float h = -1, s = -1, v = -1;
    Color::rgbToHsv(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.hue, 1e-3);
    EXPECT_NEAR(s, c.saturation, 1e-6);
    EXPECT_NEAR(v, c.value, 1e-6);
    const Color back = Color::hsvToRgb(c.hue, c.saturation, c.value);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorHsv, testing::ValuesIn(hsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorHsv, WrapsHueOutsideAFullTurn) {
    // Whole turns are added or removed: -60 becomes 300 and 480 becomes 120.
    EXPECT_EQ(Color::hsvToRgb(-60, 1, 1), Color::magenta());
    EXPECT_EQ(Color::hsvToRgb(480, 1, 1), Color::green());
    const Color nearlyRed = Color::hsvToRgb(359.9f, 1, 1);
    EXPECT_NEAR(nearlyRed.r, 1, 1e-6);
    // Blue falls off over the last 60 degrees, so 0.1 degree short of red leaves 0.1 / 60, about
    // 0.0017.
    EXPECT_LT(nearlyRed.b, 0.01f);
}

TEST(Color, ArithmeticLerpAndGrayscale) {
    // Sums are not clamped and alpha takes part, so two opaque colours add up to alpha 2.
    EXPECT_EQ(Color::red() + Color::blue(), (Color{1, 0, 1, 2}));
    EXPECT_EQ(Color::white() - Color::red(), (Color{0, 1, 1, 0}));
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::yellow() * Color::cyan(), Color::green());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_EQ(Color::lerp(Color::clear(), Color::white(), 0.5f).a, 0.5f);
    EXPECT_NEAR(Color::white().grayscale(), 1, 1e-6);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6);
    EXPECT_EQ(Color::grey(), Color::gray());
}

TEST(Color32, ConvertsWithRoundingAndClamping) {
    EXPECT_EQ(Color32::fromColor({1, 0, 0.5f, 2}), (Color32{255, 0, 128, 255}));
    // 0.002 * 255 = 0.51 rounds up to 1 and 0.998 * 255 = 254.49 rounds down to 254; truncation
    // would give 0 for the first.
    EXPECT_EQ(Color32::fromColor({-1, 0.002f, 0.998f, 0}), (Color32{0, 1, 254, 0}));
    // An int counter, because a uint8_t is always below 256 and the loop would not end.
    for (int i = 0; i < 256; ++i) {
        const uint8_t v = static_cast<uint8_t>(i);
        const Color32 c{v, v, v, v};
        ASSERT_EQ(Color32::fromColor(c.toColor()), c);
    }
    EXPECT_EQ(Color32::lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), (Color32{128, 50, 5, 128}));
    EXPECT_EQ(Color32::lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 4), (Color32{255, 100, 10, 255}));
}

} // namespace
} // namespace vyr
