#include "vehicles/CameraViewSetting.h"

#include <nlohmann/json.hpp>

namespace vyr {

const FieldCodec* CodecOf<CameraViewSetting>::get() {
    static const FieldCodec codec{
        R"({"cameraViews": [paths], "distance": m, "height": m, "Angle": degrees})",
        [](const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
            if (!in.is_object()) {
                error = "expected a camera view setting object, got " + json_io::describe(in);
                return false;
            }
            auto& setting = *static_cast<CameraViewSetting*>(field);
            setting = CameraViewSetting{};
            for (const auto& [key, value] : in.items()) {
                const FieldCodec* codec = nullptr;
                void* member = nullptr;
                if (key == "cameraViews") {
                    codec = CodecOf<std::vector<Ref<Transform>>>::get();
                    member = &setting.cameraViews;
                } else if (key == "distance" || key == "height" || key == "Angle") {
                    codec = CodecOf<float>::get();
                    member = key == "distance" ? &setting.distance
                             : key == "height" ? &setting.height
                                               : &setting.Angle;
                } else {
                    error = "unknown camera view setting field \"" + key +
                            "\"; expected cameraViews, distance, height, Angle";
                    return false;
                }
                if (!codec->read(value, member, ctx, error)) {
                    error = key + ": " + error;
                    return false;
                }
            }
            return true;
        },
        [](const void* field, nlohmann::json& out) {
            const auto& setting = *static_cast<const CameraViewSetting*>(field);
            out = nlohmann::json::object();
            CodecOf<std::vector<Ref<Transform>>>::get()->write(&setting.cameraViews,
                                                               out["cameraViews"]);
            out["distance"] = setting.distance;
            out["height"] = setting.height;
            out["Angle"] = setting.Angle;
        }};
    return &codec;
}

} // namespace vyr
