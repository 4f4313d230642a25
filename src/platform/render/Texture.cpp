/*
 * Keeps an image as one row-by-row array of pixels on the CPU, with an id fixed at construction
 * and a version that counts uploads asked for. Painting changes only the array, so a caller
 * finishes its edits and then calls apply() to move the version. loadPng() does both itself before
 * returning the texture.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cassert>

namespace vyr {

namespace {

uint64_t nextTextureId() {
    // Counting up before returning makes the first id 1, and the atomic keeps ids distinct across
    // threads.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

} // namespace

// New textures are opaque white, so a material that samples one before it is painted shows its
// plain colour.
Texture::Texture(int width, int height)
    : width_(std::max(1, width))
    , height_(std::max(1, height))
    , id_(nextTextureId())
    , pixels_(size_t(width_) * size_t(height_), Color32{255, 255, 255, 255}) {
    // The sizes were already raised to at least 1 above, so a build without asserts still gets a
    // usable one-pixel side.
    assert(width > 0 && height > 0);
}

void Texture::setPixel(int x, int y, Color c) {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 4 wide, pixel (1, 2) is element 2 * 4 + 1 = 9.
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = Color32::fromColor(c);
}

Color Texture::getPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)].toColor();
}

void Texture::setPixels(const std::vector<Color32>& pixels) {
    assert(pixels.size() == pixels_.size());
    // Without asserts a wrong count leaves the old pixels as they were.
    if (pixels.size() == pixels_.size())
        std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Color32::fromColor(c));
}

void Texture::apply() {
    ++version_;
}

std::shared_ptr<Texture> Texture::loadPng(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder return four bytes a pixel whatever the file holds; channels
    // receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = path + ": cannot read image (" + (reason ? reason : "unknown reason") + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    // Files store the top row first; ours starts at the bottom.
    for (int y = 0; y < h; ++y) {
        // With h = 3, our row 0 reads file row 2.
        const stbi_uc* row = data + size_t(h - 1 - y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = row + size_t(x) * 4;
            texture->pixels_[size_t(y) * size_t(w) + size_t(x)] = Color32{p[0], p[1], p[2], p[3]};
        }
    }
    stbi_image_free(data);
    texture->apply();
    return texture;
}

// One shared object, so painting it would show for every holder.
std::shared_ptr<Texture> Texture::white() {
    static const std::shared_ptr<Texture> texture = std::make_shared<Texture>(1, 1);
    return texture;
}

} // namespace vyr
