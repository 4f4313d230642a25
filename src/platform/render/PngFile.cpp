/*
 * Saves four-channel pixels as a PNG through stb_image_write, flipping the row order with a
 * negative stride rather than a copy.
 */
#include "platform/render/PngFile.h"

#include "platform/render/Texture.h"

#include <stb_image_write.h>

#include <cassert>

namespace vyr {

bool writePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
              std::string& error) {
    assert(pixels.size() == size_t(width) * size_t(height));
    // PNG rows go top first: start at our last row and step backwards.
    const int stride = width * 4;
    // For 2 × 3 pixels the stride is 8 bytes: last points at byte 16, and the writer steps to 8,
    // then 0.
    const auto* last =
        reinterpret_cast<const unsigned char*>(pixels.data()) + size_t(height - 1) * size_t(stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, last, -stride)) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const Texture& texture, std::string& error) {
    return writePng(path, texture.width(), texture.height(), texture.pixels(), error);
}

} // namespace vyr
