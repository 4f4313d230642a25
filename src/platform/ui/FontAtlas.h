#pragma once
// The UI's font, DejaVu Sans, read once at start. Layout takes its metrics (the same in a
// window and headless, so wrapping and hit-testing agree); drawing takes glyph bitmaps baked
// for each pixel size a text needs, the first time it needs it. Covers printable ASCII and
// Latin-1; any other character shows as "?". Without the font file, layout uses rough metrics
// and texts draw nothing (one warning).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace vyr {

class FontAtlas {
public:
    struct Glyph {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // its box in the face's bitmap, pixels, y down
        float xoff = 0, yoff = 0;           // box corner from the pen on the baseline, y down
    };
    // Every glyph baked at one pixel height into one coverage bitmap.
    struct Face {
        int pixelHeight = 0;                 // pixels from ascent to descent
        int width = 0, height = 0;           // of the coverage bitmap, pixels
        std::vector<unsigned char> coverage; // width × height, row 0 at the top
        std::vector<Glyph> glyphs;           // by glyphIndex()
    };

    FontAtlas();
    ~FontAtlas();

    // The process's UI font.
    static FontAtlas& shared();

    bool load(const std::string& path, std::string& error);
    // The game's font from the assets' fonts/ folder, else the system's DejaVu Sans; a warning
    // when neither is there.
    bool loadDefault(const std::filesystem::path& assetRoot);
    bool loaded() const { return font_ != nullptr; }

    // Index of a character in the glyph tables ("?" for characters outside the set).
    static int glyphIndex(char32_t c);
    static constexpr int GlyphCount = 95 + 96;

    // Metrics for a font `size` units tall (ascent to descent).
    float advance(int glyph, float size) const { return advances_[size_t(glyph)] * size; }
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; } // negative: below the baseline
    float lineHeight(float size) const { return lineHeight_ * size; }

    // The glyphs baked at a pixel height (2..256), baked on first use; null without a font.
    const Face* face(int pixelHeight);

private:
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> font_;
    std::vector<float> advances_;                // per glyph, per unit of size
    float ascent_ = 0.8f;                        // per unit of size
    float descent_ = -0.2f;                      // per unit of size
    float lineHeight_ = 1.15f;                   // baseline to baseline, per unit of size
    std::map<int, std::unique_ptr<Face>> faces_; // by pixel height
};

} // namespace vyr
