#pragma once
// The settings and per-step results of one aerodynamic surface: a box whose faces meet the
// airflow. A GSurface component and a surface record built from an object name carry the same
// fields, so the aerodynamics code takes either through this struct. Defaults are the record's.

#include "flight/FlightEnums.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr {

class LineRenderer;

struct SurfaceParams {
    std::string id;       // the name other parts (trails) refer to this surface by
    Vector3 lastPosition; // metres, world position at the previous step (for the flow speed)
    Vector3 drag;         // newtons, world drag force of the last step
    Vector3 lift;         // newtons, world lift force of the last step

    // Read from names for completeness; the simulation does not consult it.
    bool surfaceEnable = true;
    bool surfaceEnableThin = true;     // a flat face: thin-plate handling
    bool surfaceEnablePositive = true; // faces on the positive side of each axis take part
    bool surfaceEnableNegative = true; // faces on the negative side of each axis take part
    // Per-face switches of the six box faces.
    bool surfaceEnableXPositive = false;
    bool surfaceEnableYPositive = false;
    bool surfaceEnableZPositive = false;
    bool surfaceEnableXNegative = false;
    bool surfaceEnableYNegative = false;
    bool surfaceEnableZNegative = false;

    // Shape of each face, and the text it was read from (lower case, empty when none).
    TSurfaceShapeType shapeXPositive = TSurfaceShapeType::default_shape;
    std::string shapeXPositiveParameter;
    TSurfaceShapeType shapeYPositive = TSurfaceShapeType::default_shape;
    std::string shapeYPositiveParameter;
    TSurfaceShapeType shapeZPositive = TSurfaceShapeType::default_shape;
    std::string shapeZPositiveParameter;
    TSurfaceShapeType shapeXNegative = TSurfaceShapeType::default_shape;
    std::string shapeXNegativeParameter;
    TSurfaceShapeType shapeYNegative = TSurfaceShapeType::default_shape;
    std::string shapeYNegativeParameter;
    TSurfaceShapeType shapeZNegative = TSurfaceShapeType::default_shape;
    std::string shapeZNegativeParameter;

    // Flow analysis of each face.
    TSurfaceBehaviourType behaviourXPositive = TSurfaceBehaviourType::parent_behaviour;
    TSurfaceBehaviourType behaviourYPositive = TSurfaceBehaviourType::parent_behaviour;
    TSurfaceBehaviourType behaviourZPositive = TSurfaceBehaviourType::parent_behaviour;
    TSurfaceBehaviourType behaviourXNegative = TSurfaceBehaviourType::parent_behaviour;
    TSurfaceBehaviourType behaviourYNegative = TSurfaceBehaviourType::parent_behaviour;
    TSurfaceBehaviourType behaviourZNegative = TSurfaceBehaviourType::parent_behaviour;

    bool surfaceDebug = false; // write a debug line for this surface every step

    // World size along each local axis divided by the simulation scale (metres), and the face
    // areas made of them (square metres): X face = Y·Z, Y face = X·Z, Z face = X·Y.
    float cachedXScale = 1;
    float cachedYScale = 1;
    float cachedZScale = 1;
    float cachedXSurface = 1;
    float cachedYSurface = 1;
    float cachedZSurface = 1;

    // Drag coefficient (dimensionless) per axis and flow sign.
    float coefficientXDragWhenXPositiveFlow = 1;
    float coefficientYDragWhenYPositiveFlow = 1;
    float coefficientZDragWhenZPositiveFlow = 1;
    float coefficientXDragWhenXNegativeFlow = 1;
    float coefficientYDragWhenYNegativeFlow = 1;
    float coefficientZDragWhenZNegativeFlow = 1;

    // Lift coefficients (dimensionless): used while the face of the first axis is on and the flow
    // runs along the second; the force always acts along the surface's up vector.
    float coefficientXLiftWhenYPositiveFlow = 0;
    float coefficientXLiftWhenYNegativeFlow = 0;
    float coefficientXLiftWhenZPositiveFlow = 0;
    float coefficientXLiftWhenZNegativeFlow = 0;
    float coefficientYLiftWhenXPositiveFlow = 0;
    float coefficientYLiftWhenXNegativeFlow = 0;
    float coefficientYLiftWhenZPositiveFlow = 0;
    // A Y face moving forward along its local Z: a wing in forward flight, the one lift default.
    float coefficientYLiftWhenZNegativeFlow = 0.1f;
    float coefficientZLiftWhenXPositiveFlow = 0;
    float coefficientZLiftWhenXNegativeFlow = 0;
    float coefficientZLiftWhenYPositiveFlow = 0;
    float coefficientZLiftWhenYNegativeFlow = 0;

    Ref<LineRenderer> lineRenderer; // debug force line, made at assembly
    float propWashFactor = 1;       // share (0..1 and beyond) of propeller wash this surface feels
    float coefficientExponent = 2;  // exponent of the flow speed in the force law
};

} // namespace vyr
