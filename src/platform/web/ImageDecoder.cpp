/*
 * Checks the size and header of an encoded picture before decoding it to four channels, then
 * copies the rows in reverse order. `out` is written only after decoding has succeeded.
 */
#include "platform/web/ImageDecoder.h"

#include <fmt/core.h>
#include <stb_image.h>

#include <cstring>
#include <memory>

namespace vyr {

bool decodeImage(std::string_view bytes, WebImage& out, std::string& error) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    // stb_image takes the length as an int; the 1 GiB cap keeps the converted value in range.
    if (bytes.empty() || bytes.size() > size_t(1) << 30) {
        error = fmt::format("not a picture ({} bytes)", bytes.size());
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so the dimensions can be judged before memory for the pixels is
    // allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = fmt::format("not a picture: {}", stbi_failure_reason());
        return false;
    }
    // The product is taken in 64 bits to avoid int overflow. 4096 x 4096 just passes; 4097 x 4096
    // is refused.
    if (width <= 0 || height <= 0 || (long long)width * height > kMaxImagePixels) {
        error =
            fmt::format("picture of {} x {} pixels is larger than the game accepts", width, height);
        return false;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!decoded) {
        error = fmt::format("cannot decode the picture: {}", stbi_failure_reason());
        return false;
    }
    // The file stores the top row first; textures start at the bottom.
    const size_t rowBytes = size_t(width) * 4;
    out.width = width;
    out.height = height;
    out.pixels.resize(rowBytes * size_t(height));
    // With a height of 3, source rows 0, 1, 2 land in rows 2, 1, 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(out.pixels.data() + size_t(height - 1 - row) * rowBytes,
                    decoded.get() + size_t(row) * rowBytes, rowBytes);
    return true;
}

} // namespace vyr
