/*
 * Loads a TrueType font, keeps its metrics for a height of one pixel, and bakes glyph bitmaps for
 * a pixel height when that height is first asked for. Layout can work from the metrics alone, even
 * with no font loaded, while drawing needs a Face from face(). Both use the same glyph numbering,
 * printable ASCII followed by the upper half of Latin-1.
 */
#include "platform/ui/FontAtlas.h"

#include "platform/engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vyr {

namespace {

constexpr char32_t firstAscii = 32, lastAscii = 126, firstLatin = 160, lastLatin = 255;
constexpr const char* systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Inverse of glyphIndex: glyph 94 is code point 126 and glyph 95 jumps to 160, skipping the
// control codes between.
char32_t codepointOf(int glyph) {
    return glyph < 95 ? char32_t(firstAscii + glyph) : char32_t(firstLatin + glyph - 95);
}

} // namespace

// Until a font is loaded, each glyph advances by 0.55 of the text height, so layout still gets
// usable widths.
FontAtlas::FontAtlas()
    : advances_(GlyphCount, 0.55f) {}

FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::shared() {
    static FontAtlas atlas;
    return atlas;
}

int FontAtlas::glyphIndex(char32_t c) {
    if (c >= firstAscii && c <= lastAscii)
        return int(c - firstAscii);
    // Code point 233 becomes 95 + 233 - 160 = 168. Characters outside both ranges share the glyph
    // of the question mark.
    if (c >= firstLatin && c <= lastLatin)
        return int(95 + c - firstLatin);
    return int('?' - firstAscii);
}

// Replaces the current font only after the new one has been parsed, so a failed load leaves the
// old one in use.
bool FontAtlas::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + path;
        return false;
    }
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    auto font = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font.get(), data.data(), offset)) {
        error = path + " is not a TrueType font";
        return false;
    }
    // stbtt keeps a pointer into the buffer, which the move hands over unchanged.
    data_ = std::move(data);
    font_ = std::move(font);
    // Baked faces belong to the previous font. Pointers that face() returned earlier are invalid
    // from here on.
    faces_.clear();
    const float unit = stbtt_ScaleForPixelHeight(font_.get(), 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font_.get(), &ascent, &descent, &gap);
    ascent_ = float(ascent) * unit;
    descent_ = float(descent) * unit;
    // The descent is normally negative, below the baseline, so subtracting it adds to the height.
    lineHeight_ = float(ascent - descent + gap) * unit;
    for (int g = 0; g < GlyphCount; ++g) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(font_.get(), int(codepointOf(g)), &adv, &lsb);
        advances_[size_t(g)] = float(adv) * unit;
    }
    return true;
}

// Tries the font among the assets first, then the system's copy. If both fail, the warning carries
// the error from the last attempt.
bool FontAtlas::loadDefault(const std::filesystem::path& assetRoot) {
    if (loaded())
        return true;
    std::string error;
    const std::filesystem::path own = assetRoot / "fonts" / "DejaVuSans.ttf";
    if (std::filesystem::exists(own) && load(own.string(), error))
        return true;
    if (load(systemFont, error))
        return true;
    log::warnOnce("ui font",
                  "{}: texts are laid out with rough metrics and not drawn (install "
                  "fonts-dejavu-core)",
                  error);
    return false;
}

const FontAtlas::Face* FontAtlas::face(int pixelHeight) {
    if (!font_)
        return nullptr;
    // Sizes outside 2 to 256 share the face of the nearest limit, so the result's pixelHeight can
    // differ from the request.
    pixelHeight = std::clamp(pixelHeight, 2, 256);
    if (auto it = faces_.find(pixelHeight); it != faces_.end())
        return it->second.get();
    auto f = std::make_unique<Face>();
    f->pixelHeight = pixelHeight;
    f->width = 512;
    std::vector<stbtt_packedchar> packed(GlyphCount);
    // Tries ever larger bitmaps until all glyphs fit: 512 wide at heights 128 to 512, then
    // 1024x1024, 2048x2048, and 2048 wide beyond that.
    for (int height = 128; height <= 8192; height *= 2) {
        if (height > 512 && f->width < 2048)
            f->width *= 2;
        f->height = height;
        f->coverage.assign(size_t(f->width) * size_t(f->height), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, f->coverage.data(), f->width, f->height, 0, 1, nullptr))
            break;
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = float(pixelHeight);
        ranges[0].first_unicode_codepoint_in_range = int(firstAscii);
        ranges[0].num_chars = 95;
        ranges[0].chardata_for_range = packed.data();
        ranges[1].font_size = float(pixelHeight);
        ranges[1].first_unicode_codepoint_in_range = int(firstLatin);
        ranges[1].num_chars = 96;
        // The second range continues at entry 95, which keeps the packed data in glyphIndex order.
        ranges[1].chardata_for_range = packed.data() + 95;
        const int ok = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges, 2);
        stbtt_PackEnd(&pack);
        if (ok)
            break;
        // An empty bitmap after the last size tells the check below that nothing fitted.
        f->coverage.clear();
    }
    if (f->coverage.empty()) {
        log::warnOnce("ui font size", "the UI font cannot be baked at {} pixels", pixelHeight);
        return nullptr;
    }
    f->glyphs.resize(GlyphCount);
    for (int g = 0; g < GlyphCount; ++g) {
        const stbtt_packedchar& p = packed[size_t(g)];
        f->glyphs[size_t(g)] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff};
    }
    // The map owns the Face through a pointer, so this address stays valid when other sizes are
    // added.
    const Face* out = f.get();
    faces_.emplace(pixelHeight, std::move(f));
    return out;
}

} // namespace vyr
