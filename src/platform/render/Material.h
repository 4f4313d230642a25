#pragma once
// How a surface is drawn: a named shader ("Standard" lit, "Unlit", "Unlit/Transparent",
// "Particles/Additive", "Sprites/Default", "Skybox/6 Sided"), a colour, a main texture and
// named extra properties (the sky box faces "_FrontTex" ...). Shared between renderers; game
// code changes it at run time.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr {

class Texture;

class Material {
public:
    // How the backend blends and lights a shader name.
    enum class Blend { Opaque, Alpha, Additive };

    Material() = default;
    explicit Material(std::string shaderName, Color c = Color::white())
        : shader(std::move(shaderName))
        , color(c) {}

    std::string shader = "Standard";      // one of the names above; unknown names draw as Standard
    Color color = Color::white();         // multiplies the texture and vertex colours
    std::shared_ptr<Texture> mainTexture; // null: plain colour
    Vector2 mainTextureScale{1, 1};       // uv tiling
    Vector2 mainTextureOffset{0, 0};      // uv offset, in texture widths
    int renderQueue = -1; // draw order bucket; -1 takes the shader's (2000 opaque, 3000 blended)
    bool flatShading = false; // one normal per triangle (faceted) instead of the mesh's normals

    // Named properties; reading one never set gives 0 / clear / null.
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    bool hasFloat(std::string_view name) const;
    void setColor(std::string_view name, Color c);
    Color getColor(std::string_view name) const;
    // "_MainTex" is mainTexture; the sky box reads "_FrontTex", "_BackTex", "_LeftTex",
    // "_RightTex", "_UpTex", "_DownTex".
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(std::string_view name) const;

    // True for the shader names above, the ones the backend knows how to draw.
    static bool shaderExists(std::string_view name);

    Blend blend() const;
    bool lit() const; // "Standard": sun and ambient light (every shader is fogged)
    bool isSkybox() const;
    int effectiveRenderQueue() const;

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
};

} // namespace vyr
