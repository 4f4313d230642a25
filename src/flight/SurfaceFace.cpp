#include "flight/SurfaceFace.h"

#include <cctype>

namespace vyr::surface_faces {

const std::array<FaceKeys, count>& faceKeys() {
    static const std::array<FaceKeys, count> keys = [] {
        constexpr std::array<std::string_view, count> faces{"XPositive", "YPositive", "ZPositive",
                                                            "XNegative", "YNegative", "ZNegative"};
        constexpr std::string_view axes = "XYZ";
        std::array<FaceKeys, count> k;
        for (int f = 0; f < count; ++f) {
            const std::string face(faces[size_t(f)]);
            const char axis = axes[size_t(axisOf(f))];
            FaceKeys& n = k[size_t(f)];
            n.surfaceEnable = "surfaceEnable" + face;
            n.shape = "shape" + face;
            n.shapeParameter = n.shape + "Parameter";
            n.shapeKey = n.shape;
            for (char& c : n.shapeKey)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            n.behaviour = "behaviour" + face;
            n.dragCoefficient = std::string("coefficient") + axis + "DragWhen" + face + "Flow";
            for (int slot = 0; slot < 2; ++slot)
                n.liftCoefficient[size_t(slot)] = std::string("coefficient") +
                                                  axes[size_t(liftAxis(axisOf(f), slot))] +
                                                  "LiftWhen" + face + "Flow";
        }
        return k;
    }();
    return keys;
}

} // namespace vyr::surface_faces
