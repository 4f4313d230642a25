#pragma once
// How the vehicle camera frames one vehicle while the player drives it: copied into the camera
// when the player sits down.

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace vyr {

class Transform;

struct CameraViewSetting {
    std::vector<Ref<Transform>> cameraViews; // switchable views fixed to the vehicle
    float distance = 5;                      // metres behind the vehicle while following
    float height = 1;                        // metres above it the view looks from
    float Angle = 20;                        // degrees the follow view looks down
};
// Scene data: {"cameraViews": [paths], "distance": m, "height": m, "Angle": degrees}.
VYR_DECLARE_CODEC(CameraViewSetting);

} // namespace vyr
