#pragma once
// Building "Skybox/6 Sided" materials: six square face textures in the slots the sky shader
// reads, and a vertical gradient painter for scenes that describe their sky by three colours.

#include "platform/engine/math/Color.h"

#include <array>
#include <memory>
#include <string_view>

namespace vyr {

class Material;

enum class SkyboxFace { Front, Left, Right, Back, Up, Down };

// "_FrontTex", "_LeftTex", "_RightTex", "_BackTex", "_UpTex", "_DownTex".
std::string_view skyboxSlot(SkyboxFace face);
// A sky material with six size × size white faces, ready to paint.
std::shared_ptr<Material> makeSkyboxMaterial(int size);
// Paints every face of a sky material by elevation: zenith colour straight up, horizon colour
// at eye level, ground colour straight down, blended linearly in angle in between.
void paintSkyGradient(Material& sky, Color zenith, Color horizon, Color ground);

} // namespace vyr
