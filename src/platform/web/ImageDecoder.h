#pragma once
// Turns downloaded PNG or JPEG bytes into the pixels a texture is filled from. Runs on the
// download worker, so a large picture never stalls a frame.

#include "platform/web/WebResponse.h"

#include <string>
#include <string_view>

namespace vyr {

// Pictures beyond this many pixels are refused: a small compressed file can claim a huge size.
constexpr long long kMaxImagePixels = 4096LL * 4096LL;

// Fills `out` (RGBA8, bottom row first) or returns false with `error` set.
bool decodeImage(std::string_view bytes, WebImage& out, std::string& error);

} // namespace vyr
