#pragma once
// Centres the HUD's steering slider when the player lets go of it, so a touch-driven car runs
// straight again.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class Slider;

class steerReset : public Component {
public:
    static void reflect(TypeBuilder<steerReset>& t);

    Ref<vyr::Slider> Slider; // the steering slider, -1..1

    // Bound to the slider's release.
    void resetSteer();
};

} // namespace vyr
