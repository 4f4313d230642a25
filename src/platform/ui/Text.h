#pragma once
// A text on a canvas (cash counters, timers, dialog lines, button labels): a string laid out in
// its rect at a font size in canvas units, aligned and wrapped at word breaks, in the UI font.
// Layout uses only font metrics, so it is the same headless; in a window the laid-out text is
// drawn into a texture of its own, redrawn only when the text or its placement changes.

#include "platform/engine/math/Color32.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace vyr {

class Texture;

class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Overflow { Wrap, Overflow };

    static void reflect(TypeBuilder<Text>& t);

    std::string text;                             // UTF-8
    float fontSize = 14.0f;                       // canvas units from ascent to descent
    Anchor alignment = Anchor::UpperLeft;         // where the lines sit in the rect
    Overflow horizontalOverflow = Overflow::Wrap; // Wrap breaks lines to the rect's width
    float lineSpacing = 1.0f;                     // share of the font's line height

    void setText(std::string value) { text = std::move(value); }

    // One glyph of the layout: its pen position on the baseline, in the rect's own space.
    struct PlacedGlyph {
        int glyph;
        float x, baseline;
    };
    struct Line {
        size_t first, count; // glyphs of the line in the layout
        float width;         // canvas units, trailing spaces left out
    };
    // Lays the text out in `rect` (own space, canvas units).
    void layout(const Rect& rect, std::vector<PlacedGlyph>& glyphs, std::vector<Line>& lines) const;
    // Width of the text on one line, canvas units.
    float preferredWidth() const;

    void paint(UiPainter& painter, const Rect& rect, const Affine2& toScreen, Color color) override;

private:
    // The inputs of the drawn texture: when any changes, it is redrawn.
    struct Drawn {
        std::string text;
        float fontSize = 0, lineSpacing = 0, scale = 0, width = 0, height = 0;
        Anchor alignment = Anchor::UpperLeft;
        Overflow overflow = Overflow::Wrap;
    };
    bool drawnMatches(const Rect& rect, float scale) const;
    void redraw(const Rect& rect, float scale);

    Drawn drawn_;                           // what texture_ shows
    std::shared_ptr<Texture> texture_;      // the text's coverage, white with alpha
    bool shown_ = false;                    // texture_ holds the current, non-empty text
    std::vector<Color32> pixelScratch_;     // reused by redraw
    std::vector<PlacedGlyph> glyphScratch_; // reused by redraw
    std::vector<Line> lineScratch_;         // reused by redraw
};

} // namespace vyr
