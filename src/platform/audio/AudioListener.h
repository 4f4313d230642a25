#pragma once
// The ears of the scene, usually on the camera: placed sounds are attenuated by their distance
// from it and panned by where they stand relative to its right. One listener hears at a time
// (the first enabled); the master volume and pause live on the AudioSystem, so they outlast
// every listener and scene.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class AudioListener : public Component {
public:
    static void reflect(TypeBuilder<AudioListener>&) {}

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace vyr
