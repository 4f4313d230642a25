#pragma once
// An RGBA image that game code paints (the sky faces, the minimap, UI icons) or loads from a
// PNG. Pixels live on the CPU; apply() bumps the version so the window's backend re-uploads.
// Row 0 is the bottom row, like screen pixels.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vyr {

class Texture {
public:
    enum class FilterMode { Point, Bilinear };
    enum class WrapMode { Repeat, Clamp };

    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range coordinates are clamped to the edge.
    void setPixel(int x, int y, Color c);
    Color getPixel(int x, int y) const;
    // width × height pixels, row by row from the bottom; a wrong count is a programmer error.
    void setPixels(const std::vector<Color32>& pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Fills every pixel with one colour.
    void fill(Color c);

    // Marks the pixels for upload; bumps version().
    void apply();
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }

    FilterMode filterMode = FilterMode::Bilinear; // how the GPU samples between texels
    WrapMode wrapMode = WrapMode::Repeat;         // outside 0..1 uv

    // Null with a one-line reason in error when the file cannot be read or is not an image.
    static std::shared_ptr<Texture> loadPng(const std::string& path, std::string& error);
    // A 1 × 1 white texture, what untextured materials sample.
    static std::shared_ptr<Texture> white();

private:
    int width_;
    int height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<Color32> pixels_;
};

} // namespace vyr
