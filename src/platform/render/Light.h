#pragma once
// The sun: one directional light whose object's forward axis is the direction the light
// travels. The first enabled light of a world lights every "Standard" material; more are ignored.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"

#include <vector>

namespace vyr {

class World;

class Light : public Component {
public:
    static void reflect(TypeBuilder<Light>& t);

    Color color = Color::white(); // linear RGB of the sunlight
    float intensity = 1.0f;       // multiplies color

    // Unit vector the light travels along (the object's forward).
    Vector3 direction() const;
    // The first enabled light of the world, or null.
    static Light* sun(const World& world);

    // A world torn down ends its objects without OnDisable: leave the list here too.
    ~Light() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace vyr
