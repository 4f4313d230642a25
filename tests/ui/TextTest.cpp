// Texts: wrapping at word breaks, alignment in the rect, line breaks, the character set, and
// the drawing into a texture of its own that the GUI pass shows where the layout put it.

#include "UiTestSupport.h"

#include "platform/render/Gui.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"

namespace vyr {
namespace {

// Lays out short labels in chosen rects and paints one into a Gui. Text::layout fills a flat list
// of glyphs, and each Line marks its run in it by first and count; lines turns these runs back
// into strings. Wrapping widths are measured from the font with preferredWidth, so the
// expectations do not depend on fixed glyph sizes. The tests all need the shared FontAtlas, and
// SetUp skips them when it is not loaded.
class TextTest : public test::UiTest {
protected:
    void SetUp() override {
        if (!FontAtlas::shared().loaded())
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    }
    // Each call makes its own canvas. The font size of 20 is also what the alignment test passes
    // to ascent and descent, so the two must change together.
    Text& makeText(const std::string& s, Vector2 size,
                   Text::Anchor alignment = Text::Anchor::UpperLeft) {
        GameObject& o = makeRect("Label", makeCanvas(), {0, 0}, size);
        Text& t = *o.addComponent<Text>();
        t.text = s;
        t.fontSize = 20;
        t.alignment = alignment;
        return t;
    }
    // The layout's lines as text, for reading.
    std::vector<std::string> lines(const Text& t, Rect rect) {
        std::vector<Text::PlacedGlyph> glyphs;
        std::vector<Text::Line> out;
        t.layout(rect, glyphs, out);
        std::vector<std::string> result;
        for (const Text::Line& l : out) {
            std::string s;
            // Glyph numbers count up from the space in ASCII order, so 0 reads as a space and 33
            // as 'A'. Other characters are not meant to be read back this way.
            for (size_t k = l.first; k < l.first + l.count; ++k)
                s += char(' ' + glyphs[k].glyph);
            result.push_back(s);
        }
        return result;
    }
};

TEST_F(TextTest, WrapsAtTheLastSpaceThatFits) {
    Text& t = makeText("", {0, 0});
    // Measures one word by putting it in the label for a moment; the real text replaces it below.
    const float word = [&] {
        t.text = "mission";
        return t.preferredWidth();
    }();
    t.text = "mission mission mission";
    // Room for two words and the space between, not three.
    const Rect rect{0, 0, word * 2.5f, 200};
    // The space at the break stays at the end of the first line and does not start the second.
    EXPECT_EQ(lines(t, rect), (std::vector<std::string>{"mission mission ", "mission"}));
}

TEST_F(TextTest, AWordLongerThanTheLineIsCut) {
    Text& t = makeText("abcdefghij", {0, 0});
    t.text = "abc";
    const float three = t.preferredWidth();
    t.text = "abcdefghij";
    // A twentieth more than "abc" absorbs rounding but is too little for a fourth letter.
    const Rect rect{0, 0, three * 1.05f, 200};
    const auto got = lines(t, rect);
    EXPECT_EQ(got.front(), "abc");
    std::string joined;
    for (const std::string& line : got)
        joined += line;
    // There is no space to break at, so the cuts fall between letters and must neither drop nor
    // repeat one.
    EXPECT_EQ(joined, "abcdefghij") << "nothing lost at the cuts";
    std::vector<Text::PlacedGlyph> glyphs;
    std::vector<Text::Line> out;
    t.layout(rect, glyphs, out);
    for (const Text::Line& l : out)
        EXPECT_LE(l.width, rect.width);
}

TEST_F(TextTest, OverflowKeepsOneLineAndNewlinesStillBreak) {
    Text& t = makeText("one two three\nfour", {0, 0});
    t.horizontalOverflow = Text::Overflow::Overflow;
    // The rect is far narrower than the text, so wrapping would have split it. The newline itself
    // belongs to neither line.
    EXPECT_EQ(lines(t, {0, 0, 10, 200}), (std::vector<std::string>{"one two three", "four"}));
}

TEST_F(TextTest, CharactersOutsideTheFontShowAsQuestionMarks) {
    Text& t = makeText("\xC3\xA9\xE2\x82\xAC", {0, 0}); // é and the euro sign
    std::vector<Text::PlacedGlyph> glyphs;
    std::vector<Text::Line> out;
    t.layout({0, 0, 500, 100}, glyphs, out);
    // Five bytes of UTF-8 make two characters, so a glyph per byte would fail here, before the
    // indexing below. The first is in the character set and keeps its own glyph; the second falls
    // back.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].glyph, FontAtlas::glyphIndex(U'\u00E9'));
    EXPECT_EQ(glyphs[1].glyph, FontAtlas::glyphIndex(U'?'));
}

struct AlignCase {
    const char* name;
    Text::Anchor alignment;
    float left;     // where the line starts, share of the free width
    float baseline; // which edge the line hangs from: 1 top, 0.5 middle, 0 bottom
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

const AlignCase alignCases[] = {
    {.name = "UpperLeft", .alignment = Text::Anchor::UpperLeft, .left = 0, .baseline = 1},
    {.name = "MiddleCenter",
     .alignment = Text::Anchor::MiddleCenter,
     .left = 0.5f,
     .baseline = 0.5f},
    {.name = "LowerRight", .alignment = Text::Anchor::LowerRight, .left = 1, .baseline = 0},
};

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineInTheRect) {
    const AlignCase& c = GetParam();
    Text& t = makeText("Pause", {0, 0}, c.alignment);
    // Centred on zero, not starting there, so a layout that ignores the rect's origin would fail.
    const Rect rect{-200, -50, 400, 100};
    std::vector<Text::PlacedGlyph> glyphs;
    std::vector<Text::Line> out;
    t.layout(rect, glyphs, out);
    const FontAtlas& font = FontAtlas::shared();
    // The space left beside the line: a share of 0 starts it at the left edge, 0.5 splits the
    // space evenly, and 1 ends the line at the right edge.
    const float free = rect.width - out[0].width;
    EXPECT_NEAR(glyphs[0].x, rect.x + free * c.left, 1e-3f);
    // The descent is negative below the baseline, so subtracting it adds the depth to the ascent.
    const float height = font.ascent(20) - font.descent(20);
    // Where the line's top should be: at 50 for the upper edge, at -50 plus the height for the
    // lower one, and half the height above zero for the middle.
    const float expectedTop = c.baseline == 1   ? rect.yMax()
                              : c.baseline == 0 ? rect.yMin() + height
                                                : rect.center().y + height / 2;
    EXPECT_NEAR(glyphs[0].baseline + font.ascent(20), expectedTop, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Text, TextAlignment, ::testing::ValuesIn(alignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, DrawsItsGlyphsIntoOneTextureAtTheScreensPixelSize) {
    Text& t = makeText("Cash", {200, 50});
    Gui gui;
    UiPainter painter(gui, 720, 0);
    Rect rect;
    Affine2 toScreen;
    // Works out the rect and transform directly, so no frame is needed before painting.
    computeUiLayout(t.gameObject(), rect, toScreen);
    // The scale is applied after toScreen and doubles the pixels: 200 units across need a texture
    // 400 wide.
    t.paint(painter, rect, Affine2::scale(2, 2) * toScreen, Color::white());
    ASSERT_EQ(gui.items().size(), 1u);
    const Texture& tex = *gui.items()[0].texture;
    EXPECT_EQ(tex.width(), 400) << "two pixels per unit";
    int covered = 0;
    // Counts pixels more than half opaque, so an empty texture or faint edges alone would not
    // pass.
    for (const Color32& p : tex.pixels())
        covered += p.a > 128;
    EXPECT_GT(covered, 100) << "the letters are drawn";
    // Drawn again unchanged, the same texture is reused.
    t.paint(painter, rect, Affine2::scale(2, 2) * toScreen, Color::white());
    // A second item is added, but it must point to the very same texture, not to an equal copy.
    EXPECT_EQ(gui.items()[1].texture, &tex);
}

} // namespace
} // namespace vyr
