#pragma once
// A camera's own sky: when the camera clears to the sky box, this material (a "Skybox/6 Sided"
// with six face textures) wins over the world's RenderSettings sky box. The aircraft camera adds
// one and repaints its faces by altitude.

#include "platform/engine/Component.h"

#include <memory>

namespace vyr {

class Material;

class Skybox : public Component {
public:
    std::shared_ptr<Material> material; // null: the world's sky box is used
};

} // namespace vyr
