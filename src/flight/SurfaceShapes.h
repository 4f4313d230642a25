#pragma once
// The table of drag and lift coefficients of the face shapes a surface can be given, so that an
// artist can write "sphere" or "naca" on a face instead of numbers. A face inheriting its
// parent's shape takes the aircraft's default shape; a custom face keeps its own coefficient.

#include "flight/FlightEnums.h"

#include <array>
#include <string_view>

namespace vyr {
namespace shapes {

struct ShapeCoefficients {
    float drag;
    float lift;
};

// Indexed by the shape's value; the first three (default, custom, parent) are never read here.
inline constexpr std::array<ShapeCoefficients, 30> shapeTable{{
    {1, 0},         // default_shape
    {1, 0},         // custom_shape
    {1, 0},         // parent_shape
    {1.15f, 0},     // plane
    {0.47f, 0},     // sphere
    {0.74f, 0},     // halfsphere
    {0.47f, 0},     // cone
    {1.05f, 0},     // cube
    {0.8f, 0},      // rhombus
    {0.47f, 0},     // cylinder
    {0.47f, 0},     // long_cylinder
    {0.47f, 0},     // short_cylinder
    {1.15f, 0},     // streamline
    {1.15f, 0.08f}, // half_streamline
    {1.15f, 0},     // naca_profile
    {1.15f, 0.08f}, // tsagib_profile
    {1.15f, 0},     // npleq_profile
    {1.15f, 0},     // npleqh_profile
    {1.15f, 0},     // nplec_profile
    {1.15f, 0},     // nplech_profile
    {1.15f, 0.08f}, // parsec_profile
    {1.15f, 0.08f}, // rosner_profile
    {1.15f, 0},     // biconvex
    {0.8f, 0},      // wedge
    {1.15f, 0},     // cambered_plate
    {1.15f, 0},     // vandevooren
    {1.15f, 0},     // newman
    {1.15f, 0},     // joukovsky
    {1.15f, 0},     // helmboldkeune
    {1.15f, 0},     // horten
}};

// The table row of a shape that has one (plane .. horten), after the parent was substituted;
// null for default, custom, parent, unknown and values out of range.
inline const ShapeCoefficients* tableRow(TSurfaceShapeType shape) {
    const int v = int(shape);
    if (v < int(TSurfaceShapeType::plane) || v > int(TSurfaceShapeType::horten))
        return nullptr;
    return &shapeTable[size_t(v)];
}

inline TSurfaceShapeType resolveParent(TSurfaceShapeType shape, TSurfaceShapeType parentShape) {
    return shape == TSurfaceShapeType::parent_shape ? parentShape : shape;
}

} // namespace shapes

// Drag coefficient of a face of this shape (the texts are carried for completeness and unused).
inline float dragFromTSurfaceShapeTypeV(TSurfaceShapeType shape, std::string_view,
                                        TSurfaceShapeType parentShape, std::string_view,
                                        float customValue, float defaultValue) {
    shape = shapes::resolveParent(shape, parentShape);
    if (shape == TSurfaceShapeType::custom_shape)
        return customValue;
    const shapes::ShapeCoefficients* row = shapes::tableRow(shape);
    return row ? row->drag : defaultValue;
}

// Lift coefficient of a face of this shape for flow along the face.
inline float liftFromTSurfaceShapeTypeH(TSurfaceShapeType shape, std::string_view,
                                        TSurfaceShapeType parentShape, std::string_view,
                                        float customValue, float defaultValue) {
    shape = shapes::resolveParent(shape, parentShape);
    if (shape == TSurfaceShapeType::custom_shape)
        return customValue;
    const shapes::ShapeCoefficients* row = shapes::tableRow(shape);
    return row ? row->lift : defaultValue;
}

// Lift coefficient of a face of this shape for flow across the face: no shape gives any, only a
// custom value or the default does.
inline float liftFromTSurfaceShapeTypeV(TSurfaceShapeType shape, std::string_view,
                                        TSurfaceShapeType parentShape, std::string_view,
                                        float customValue, float defaultValue) {
    shape = shapes::resolveParent(shape, parentShape);
    if (shape == TSurfaceShapeType::custom_shape)
        return customValue;
    return shapes::tableRow(shape) ? 0.0f : defaultValue;
}

} // namespace vyr
