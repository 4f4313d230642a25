#pragma once
// Writing PNG files: window screenshots and painted textures saved for a look.

#include "platform/engine/math/Color32.h"

#include <string>
#include <vector>

namespace vyr {

class Texture;

// pixels: width × height, bottom row first (as OpenGL and our textures store them).
bool writePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
              std::string& error);
bool writePng(const std::string& path, const Texture& texture, std::string& error);

} // namespace vyr
