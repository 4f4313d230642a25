/*
 * Describes a camera view setting to the scene data reader: the codec pairs each key with the
 * struct member of the same name, so "Angle" keeps its capital.
 */
#include "vehicles/CameraViewSetting.h"

#include "platform/engine/RecordCodec.h"

namespace vyr {

const FieldCodec* CodecOf<CameraViewSetting>::get() {
    return recordCodec<CameraViewSetting>(
        "a camera view setting",
        R"({"cameraViews": [paths], "distance": m, "height": m, "Angle": degrees})",
        {recordMember<&CameraViewSetting::cameraViews>("cameraViews"),
         recordMember<&CameraViewSetting::distance>("distance"),
         recordMember<&CameraViewSetting::height>("height"),
         recordMember<&CameraViewSetting::Angle>("Angle")});
}

} // namespace vyr
