#pragma once
// The settings and per-step results of one aerodynamic surface: a box whose faces meet the
// airflow. A GSurface component and a surface record built from an object name carry the same
// fields, so the aerodynamics code takes either through this struct. Defaults are the record's.

#include "flight/FlightEnums.h"
#include "flight/SurfaceFace.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <array>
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
    // The six box faces, indexed as surface_faces::index gives (X+, Y+, Z+, X−, Y−, Z−).
    std::array<SurfaceFace, surface_faces::count> faces = surface_faces::recordFaces();

    bool surfaceDebug = false; // write a debug line for this surface every step

    // World size along each local axis divided by the simulation scale (metres), and the face
    // areas made of them (square metres): X face = Y·Z, Y face = X·Z, Z face = X·Y.
    float cachedXScale = 1;
    float cachedYScale = 1;
    float cachedZScale = 1;
    float cachedXSurface = 1;
    float cachedYSurface = 1;
    float cachedZSurface = 1;

    Ref<LineRenderer> lineRenderer; // debug force line, made at assembly
    float propWashFactor = 1;       // share (0..1 and beyond) of propeller wash this surface feels
    float coefficientExponent = 2;  // exponent of the flow speed in the force law
};

} // namespace vyr
