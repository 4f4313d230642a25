/*
 * Enabled lights of all worlds share one list in enabling order, and the sun is the first entry
 * belonging to the world asked about.
 */
#include "platform/render/Light.h"

#include "platform/engine/Transform.h"

#include <algorithm>

namespace vyr {

namespace {

std::vector<Light*>& lightList() {
    static std::vector<Light*> list;
    return list;
}

} // namespace

void Light::reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity);
}

Vector3 Light::direction() const {
    return transform().forward().normalized();
}

Light* Light::sun(const World& world) {
    for (Light* l : lightList())
        if (&l->world() == &world)
            return l;
    return nullptr;
}

// Harmless after an earlier disable: the removal then finds nothing. Without it the list could
// keep a dangling pointer.
Light::~Light() {
    Light::onDisable();
}

void Light::onEnable() {
    lightList().push_back(this);
}

void Light::onDisable() {
    auto& list = lightList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace vyr
