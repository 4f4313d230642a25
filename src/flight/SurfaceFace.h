#pragma once
// One face of a surface's box and how the six are indexed and named. A surface keeps its faces
// as an array; the names scenes, object names and the console use keep the face in them
// ("surfaceEnableXPositive", "shapeYNegative", "coefficientZDragWhenZPositiveFlow",
// "coefficientYLiftWhenZNegativeFlow"), built once by faceKeys().

#include "flight/FlightEnums.h"

#include <array>
#include <string>
#include <string_view>

namespace vyr {

// What the step computes a face with. The aircraft keeps these, resolved, for the surface being
// computed.
struct FaceCoefficients {
    bool surfaceEnable = false; // the face takes part
    TSurfaceBehaviourType behaviour = TSurfaceBehaviourType::parent_behaviour;
    // Drag (dimensionless) along the face's axis while the flow has the face's sign.
    float dragCoefficient = 1;
    // Lift (dimensionless) along the surface's up vector from the flow along this face's axis
    // with the face's sign, used while the face of the lifting axis is on; by the lifting axis,
    // the other two in X, Y, Z order (the X+ face holds coefficientYLiftWhenXPositiveFlow, then
    // coefficientZLiftWhenXPositiveFlow).
    std::array<float, 2> liftCoefficient{0, 0};
};

// A face as set up: its coefficients, and the shape they may come from instead.
struct SurfaceFace : FaceCoefficients {
    TSurfaceShapeType shape = TSurfaceShapeType::default_shape;
    std::string shapeParameter; // the text the shape was read from, lower case; empty when none
};

namespace surface_faces {

enum Axis : int { X = 0, Y = 1, Z = 2 };
inline constexpr int count = 6;

// Faces are indexed axis + 3 × side (side 0 positive, 1 negative): X+, Y+, Z+, X−, Y−, Z−.
constexpr int index(int axis, int side) {
    return axis + 3 * side;
}
constexpr int axisOf(int face) {
    return face % 3;
}
// The lifting axis in a face's slot, and the slot of a lifting axis.
constexpr int liftAxis(int faceAxis, int slot) {
    return slot < faceAxis ? slot : slot + 1;
}
constexpr int liftSlot(int faceAxis, int liftingAxis) {
    return liftingAxis < faceAxis ? liftingAxis : liftingAxis - 1;
}

// A Y face with the flow along its local Z, the coefficientYLiftWhenZNegativeFlow of a record: a
// wing in forward flight, the one lift a surface has by default.
inline constexpr float wingLiftCoefficient = 0.1f;

// The faces of a new surface: none on, the wing's lift on the Z− face.
inline std::array<SurfaceFace, count> recordFaces() {
    std::array<SurfaceFace, count> faces;
    faces[size_t(index(Z, 1))].liftCoefficient[size_t(liftSlot(Z, Y))] = wingLiftCoefficient;
    return faces;
}

// The names of one face's fields, as registered and as object-name keys.
struct FaceKeys {
    std::string surfaceEnable;                  // "surfaceEnableXPositive"
    std::string shape;                          // "shapeXPositive"
    std::string shapeParameter;                 // "shapeXPositiveParameter"
    std::string shapeKey;                       // "shapexpositive", the name key of the shape text
    std::string behaviour;                      // "behaviourXPositive"
    std::string dragCoefficient;                // "coefficientXDragWhenXPositiveFlow"
    std::array<std::string, 2> liftCoefficient; // "coefficientYLiftWhenXPositiveFlow", ...Z...
};
const std::array<FaceKeys, count>& faceKeys();

// The face and slot of "coefficient<lifting>LiftWhen<flow axis><side>Flow".
struct LiftCoefficientAt {
    int face;
    int slot;
};
constexpr LiftCoefficientAt liftCoefficientAt(int liftingAxis, int flowAxis, int side) {
    return {index(flowAxis, side), liftSlot(flowAxis, liftingAxis)};
}

// Every lift coefficient in the order the names list them: by lifting axis, then flow axis, then
// side ("coefficientXLiftWhenYPositiveFlow", "coefficientXLiftWhenYNegativeFlow", ...).
template <class Fn>
void forEachLiftCoefficient(Fn&& fn) {
    for (int lifting = X; lifting <= Z; ++lifting)
        for (int flow = X; flow <= Z; ++flow)
            for (int side = 0; side < 2 && flow != lifting; ++side)
                fn(liftCoefficientAt(lifting, flow, side));
}

} // namespace surface_faces
} // namespace vyr
