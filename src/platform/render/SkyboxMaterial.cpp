/*
 * Builds six-faced sky materials and paints them with a three-colour gradient. Both steps reach
 * the faces through skyboxSlot(), so what one stores the other finds again. Each texel is coloured
 * by its angle above or below the horizon, which lets the colours agree where two faces meet.
 */
#include "platform/render/SkyboxMaterial.h"

#include "platform/engine/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <cmath>

namespace vyr {

std::string_view skyboxSlot(SkyboxFace face) {
    switch (face) {
    case SkyboxFace::Front: return "_FrontTex";
    case SkyboxFace::Left: return "_LeftTex";
    case SkyboxFace::Right: return "_RightTex";
    case SkyboxFace::Back: return "_BackTex";
    case SkyboxFace::Up: return "_UpTex";
    case SkyboxFace::Down: return "_DownTex";
    }
    return "_FrontTex";
}

std::shared_ptr<Material> makeSkyboxMaterial(int size) {
    auto sky = std::make_shared<Material>("Skybox/6 Sided");
    for (int f = 0; f < 6; ++f) {
        auto face = std::make_shared<Texture>(size, size);
        // Repeating would let filtering at a border mix in the opposite edge and show a seam.
        face->wrapMode = Texture::WrapMode::Clamp;
        sky->setTexture(skyboxSlot(SkyboxFace(f)), face);
    }
    return sky;
}

void paintSkyGradient(Material& sky, Color zenith, Color horizon, Color ground) {
    for (int f = 0; f < 6; ++f) {
        const SkyboxFace face = SkyboxFace(f);
        std::shared_ptr<Texture> t = sky.getTexture(skyboxSlot(face));
        if (!t)
            continue;
        const int w = t->width(), h = t->height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Texel centre on the cube face, -1..1; its elevation as seen from the centre.
                const float s = 2.0f * (x + 0.5f) / w - 1.0f;
                // On the side faces u is height, so row 0 is the bottom one.
                const float u = 2.0f * (y + 0.5f) / h - 1.0f;
                float elevation;
                // An odd size has a middle texel with s = u = 0; 1 / 0 is then infinity and atan
                // gives a quarter turn, the pole itself.
                if (face == SkyboxFace::Up)
                    elevation = std::atan(1.0f / std::sqrt(s * s + u * u));
                else if (face == SkyboxFace::Down)
                    elevation = -std::atan(1.0f / std::sqrt(s * s + u * u));
                else
                    elevation = std::atan(u / std::sqrt(1.0f + s * s));
                // From -1 straight down to 1 straight up. The middle of a side face's top edge
                // lies at 45 degrees, so k is 0.5 there, halfway from horizon to zenith.
                const float k = elevation / (mathf::PI * 0.5f);
                const Color c =
                    k >= 0 ? Color::lerp(horizon, zenith, k) : Color::lerp(horizon, ground, -k);
                t->setPixel(x, y, c);
            }
        }
        t->apply();
    }
}

} // namespace vyr
