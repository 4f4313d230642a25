/*
 * Stores a material's named properties in small lists and derives its drawing state from the
 * shader name and colour. "_Color" and "_MainTex" are routed to the public members, so setting
 * them by name or directly has the same effect. Blend mode, lighting and queue are computed on
 * each call, so a run-time change of shader or alpha shows at the next query.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <array>

namespace vyr {

namespace {

// lit() depends on this list too: a name added here stops being lit unless it is "Standard".
constexpr std::array<std::string_view, 6> KnownShaders = {"Standard",          "Unlit",
                                                          "Unlit/Transparent", "Particles/Additive",
                                                          "Sprites/Default",   "Skybox/6 Sided"};

// The pointer refers into the list and may dangle once a property is added.
template <class V>
const V* findProperty(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (const auto& [key, value] : list)
        if (key == name)
            return &value;
    return nullptr;
}

// Overwriting in place keeps each name in the list once.
template <class V>
void setProperty(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    for (auto& [key, existing] : list) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    list.emplace_back(std::string(name), std::move(value));
}

} // namespace

void Material::setFloat(std::string_view name, float v) {
    setProperty(floats_, name, v);
}

float Material::getFloat(std::string_view name) const {
    const float* v = findProperty(floats_, name);
    return v ? *v : 0.0f;
}

// Tells a value set to 0 from one never set, which getFloat cannot.
bool Material::hasFloat(std::string_view name) const {
    return findProperty(floats_, name) != nullptr;
}

void Material::setColor(std::string_view name, Color c) {
    if (name == "_Color") {
        color = c;
        return;
    }
    setProperty(colors_, name, c);
}

Color Material::getColor(std::string_view name) const {
    if (name == "_Color")
        return color;
    const Color* c = findProperty(colors_, name);
    return c ? *c : Color::clear();
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == "_MainTex") {
        mainTexture = std::move(texture);
        return;
    }
    setProperty(textures_, name, std::move(texture));
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    if (name == "_MainTex")
        return mainTexture;
    const std::shared_ptr<Texture>* t = findProperty(textures_, name);
    return t ? *t : nullptr;
}

bool Material::shaderExists(std::string_view name) {
    return std::find(KnownShaders.begin(), KnownShaders.end(), name) != KnownShaders.end();
}

// Unknown shader names stay opaque even at alpha 0.5, although they are lit like Standard.
Material::Blend Material::blend() const {
    if (shader == "Particles/Additive")
        return Blend::Additive;
    if (shader == "Unlit/Transparent" || shader == "Sprites/Default")
        return Blend::Alpha;
    // Standard and Unlit blend when their colour is see-through (glass, fading props).
    if ((shader == "Standard" || shader == "Unlit") && color.a < 1.0f)
        return Blend::Alpha;
    return Blend::Opaque;
}

bool Material::lit() const {
    return shader == "Standard" || !shaderExists(shader);
}

bool Material::isSkybox() const {
    return shader == "Skybox/6 Sided";
}

// An explicit queue, 0 included, changes the order but not the blending. With -1, a Standard
// material at alpha 0.5 moves from 2000 to 3000.
int Material::effectiveRenderQueue() const {
    if (renderQueue >= 0)
        return renderQueue;
    return blend() == Blend::Opaque ? 2000 : 3000;
}

} // namespace vyr
