/*
 * Draws a UTF-8 string as a single textured quad. paint derives a pixel scale from the transform
 * and compares the text, style, rect size and scale with those recorded in drawn_. If any differs,
 * redraw records them, has layout place the glyphs, and copies their coverage into a texture. The
 * colour is applied only when the quad is drawn, so a fade or tint reuses the texture.
 */
#include "platform/ui/Text.h"

#include "platform/render/Texture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

// The next character of UTF-8 text; a broken sequence reads as one "?".
char32_t nextCodepoint(const std::string& s, size_t& i) {
    // The caller guarantees i < s.size(); each call consumes at least this byte, so loops over the
    // text end.
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    // The lead byte gives the number of continuation bytes; 0x80 to 0xBF cannot start a character,
    // hence -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return U'?';
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x29 gives 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so C3 followed by "A" reads as "?" and then "A".
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return U'?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

constexpr int spaceGlyph = 0; // ' ' is the first glyph of the set

} // namespace

void Text::reflect(TypeBuilder<Text>& t) {
    registerEnum<Anchor>({{"UpperLeft", Anchor::UpperLeft},
                          {"UpperCenter", Anchor::UpperCenter},
                          {"UpperRight", Anchor::UpperRight},
                          {"MiddleLeft", Anchor::MiddleLeft},
                          {"MiddleCenter", Anchor::MiddleCenter},
                          {"MiddleRight", Anchor::MiddleRight},
                          {"LowerLeft", Anchor::LowerLeft},
                          {"LowerCenter", Anchor::LowerCenter},
                          {"LowerRight", Anchor::LowerRight}});
    registerEnum<Overflow>({{"Wrap", Overflow::Wrap}, {"Overflow", Overflow::Overflow}});
    reflectGraphic(t);
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("lineSpacing", &Text::lineSpacing)
        .op("SetText", &Text::setText);
}

// Widest of the lines separated by newlines, whatever the wrap setting. Trailing spaces count
// here, unlike in Line::width.
float Text::preferredWidth() const {
    const FontAtlas& font = FontAtlas::shared();
    float w = 0, best = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = nextCodepoint(text, i);
        if (c == U'\n') {
            best = std::max(best, w);
            w = 0;
            continue;
        }
        w += font.advance(FontAtlas::glyphIndex(c), fontSize);
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(best, w);
}

// Every glyph ends up in exactly one line, and even an empty text yields one line. A newline
// closes a line without leaving a glyph.
void Text::layout(const Rect& rect, std::vector<PlacedGlyph>& glyphs,
                  std::vector<Line>& lines) const {
    glyphs.clear();
    lines.clear();
    const FontAtlas& font = FontAtlas::shared();
    const bool wrap = horizontalOverflow == Overflow::Wrap;
    const float maxWidth = rect.width;
    // First pass: glyphs on lines starting at x = 0, baseline 0.
    size_t lineStart = 0;
    size_t breakAt = SIZE_MAX; // the glyph after the line's last space
    float x = 0;
    // Walks back over trailing spaces to find the visible width. The spaces stay in the line's
    // count; a line of spaces alone has width 0.
    auto endLine = [&](size_t end) {
        float width = 0;
        for (size_t k = end; k > lineStart; --k)
            if (glyphs[k - 1].glyph != spaceGlyph) {
                width = glyphs[k - 1].x + font.advance(glyphs[k - 1].glyph, fontSize) -
                        glyphs[lineStart].x;
                break;
            }
        lines.push_back({lineStart, end - lineStart, width});
    };
    for (size_t i = 0; i < text.size();) {
        const char32_t c = nextCodepoint(text, i);
        if (c == U'\n') {
            endLine(glyphs.size());
            lineStart = glyphs.size();
            breakAt = SIZE_MAX;
            x = 0;
            continue;
        }
        const int g = FontAtlas::glyphIndex(c);
        const float adv = font.advance(g, fontSize);
        // A space never triggers a wrap, so spaces may hang over the edge. The last condition
        // keeps at least one glyph on a line, so a glyph wider than the rect is still placed.
        if (wrap && g != spaceGlyph && x + adv > maxWidth && glyphs.size() > lineStart) {
            // Break after the last space, or before this glyph when the word fills the line.
            const size_t cut = breakAt != SIZE_MAX && breakAt > lineStart ? breakAt : glyphs.size();
            // With every advance 10 and a width of 45, "ab cd" overflows at "d" (40 + 10). The cut
            // is 3, the closed line is 20 wide, "c" moves from 30 to 0 and "d" lands at 10.
            endLine(cut);
            lineStart = cut;
            breakAt = SIZE_MAX;
            // When the cut is at the end no glyph moves down, and shifting by x puts the pen back
            // at 0.
            const float shift = cut < glyphs.size() ? glyphs[cut].x : x;
            for (size_t k = cut; k < glyphs.size(); ++k)
                glyphs[k].x -= shift;
            x -= shift;
        }
        glyphs.push_back({g, x, 0});
        x += adv;
        if (g == spaceGlyph)
            breakAt = glyphs.size();
    }
    endLine(glyphs.size());

    // Second pass: place the lines in the rect by the alignment.
    const float lineHeight = font.lineHeight(fontSize) * lineSpacing;
    // Three lines take two baseline steps plus one ascent-to-descent span. The endLine after the
    // loop ensures lines.size() - 1 cannot wrap around.
    const float total =
        lineHeight * float(lines.size() - 1) + font.ascent(fontSize) - font.descent(fontSize);
    // Relies on Anchor listing its values row by row, three to a row: MiddleRight is 5, so column
    // 2 and row 1.
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    // y grows upward here, so text starts at yMax and later lines have smaller baselines.
    float top = rect.yMax();
    if (row == 1)
        top = rect.center().y + total * 0.5f;
    else if (row == 2)
        top = rect.yMin() + total;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float left = rect.xMin();
        if (column == 1)
            left = rect.center().x - line.width * 0.5f;
        else if (column == 2)
            left = rect.xMax() - line.width;
        const float baseline = top - font.ascent(fontSize) - lineHeight * float(l);
        // The first pass left each line starting at x = 0, so adding left is enough to place it.
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            glyphs[k].x += left;
            glyphs[k].baseline = baseline;
        }
    }
}

// Only the rect's size is compared, since redraw measures glyphs from the rect's corner: moving
// the rect keeps the texture.
bool Text::drawnMatches(const Rect& rect, float scale) const {
    return drawn_.text == text && drawn_.fontSize == fontSize &&
           drawn_.lineSpacing == lineSpacing && drawn_.scale == scale &&
           drawn_.width == rect.width && drawn_.height == rect.height &&
           drawn_.alignment == alignment && drawn_.overflow == horizontalOverflow;
}

void Text::redraw(const Rect& rect, float scale) {
    // Field by field: the text's buffer is reused, so a counter that changes every frame
    // allocates nothing once its texture has its size.
    drawn_.text = text;
    drawn_.fontSize = fontSize;
    drawn_.lineSpacing = lineSpacing;
    drawn_.scale = scale;
    drawn_.width = rect.width;
    drawn_.height = rect.height;
    drawn_.alignment = alignment;
    drawn_.overflow = horizontalOverflow;
    // Stays false through the early return below, so an older texture is kept but not painted. The
    // inputs are already recorded, so an empty text is not tried again on each paint.
    shown_ = false;
    FontAtlas& font = FontAtlas::shared();
    const int pixelHeight = int(std::lround(fontSize * scale));
    const FontAtlas::Face* face = font.face(pixelHeight);
    if (!face || text.empty() || rect.width <= 0 || rect.height <= 0)
        return;
    // Rounded up to cover a partial pixel: 100.2 units at scale 1.5 are 150.3 pixels, so 151.
    const int w = std::clamp(int(std::ceil(rect.width * scale)), 1, 4096);
    const int h = std::clamp(int(std::ceil(rect.height * scale)), 1, 4096);
    layout(rect, glyphScratch_, lineScratch_);
    std::vector<Color32>& pixels = pixelScratch_;
    pixels.assign(size_t(w) * size_t(h), Color32{255, 255, 255, 0});
    for (const PlacedGlyph& pg : glyphScratch_) {
        const FontAtlas::Glyph& g = face->glyphs[size_t(pg.glyph)];
        // Pixels from the texture's top-left corner, y down, like the face's bitmap.
        const int left = int(std::lround((pg.x - rect.xMin()) * scale + g.xoff));
        // Subtracting from yMax turns y-up into y-down: yMax 50, baseline 38 and scale 2 give 24
        // pixels before yoff.
        const int top = int(std::lround((rect.yMax() - pg.baseline) * scale + g.yoff));
        for (int gy = g.y0; gy < g.y1; ++gy) {
            // Rows and pixels outside the texture are skipped, which clips the text and keeps the
            // indices within the buffer.
            const int ty = top + gy - g.y0;
            if (ty < 0 || ty >= h)
                continue;
            const unsigned char* src = &face->coverage[size_t(gy) * size_t(face->width)];
            // The pixel buffer starts with the bottom row, so ty is flipped.
            Color32* row = &pixels[size_t(h - 1 - ty) * size_t(w)];
            for (int gx = g.x0; gx < g.x1; ++gx) {
                const int tx = left + gx - g.x0;
                // Taking the maximum keeps a glyph's empty margin from erasing a neighbour it
                // overlaps.
                if (tx >= 0 && tx < w)
                    row[tx].a = std::max(row[tx].a, src[gx]);
            }
        }
    }
    if (!texture_ || texture_->width() != w || texture_->height() != h)
        texture_ = std::make_shared<Texture>(w, h);
    texture_->setPixels(pixels);
    texture_->apply();
    shown_ = true;
}

void Text::paint(UiPainter& painter, const Rect& rect, const Affine2& toScreen, Color c) {
    // The determinant is the area factor, so its root is a mean scale: 2 by 8 gives 4. The
    // absolute value admits mirrored transforms.
    const float scale = std::sqrt(std::fabs(toScreen.determinant()));
    if (scale <= 0)
        return;
    if (!drawnMatches(rect, scale))
        redraw(rect, scale);
    if (shown_)
        painter.drawQuad(rect, toScreen, *texture_, c);
}

} // namespace vyr
