#pragma once
// The settings and ring buffer of one trail: smoke or vapour drawn behind a part while its
// surface's force, the speed and the height pass their thresholds. A GTrail component and a
// trail record built from an object name carry the same fields.

#include "flight/FlightEnums.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <string>
#include <vector>

namespace vyr {

class LineRenderer;

struct TrailParams {
    // Points the ring buffer holds.
    static constexpr int linePointsCount = 300;

    TTrailMode mode = TTrailMode::standard; // draw by thresholds, or with the throttle
    int surfaceId_int = -1;                 // list slot of the surface named by surfaceId
    std::string surfaceId;                  // id of the surface whose force drives the trail
    float startWidth = 0;                   // metres (times the simulation scale) at the part
    float endWidth = 0.05f;                 // metres (times the simulation scale) at the tail
    Color startColor = Color::grey();       // colour at the part
    Color endColor = Color::clear();        // colour at the tail
    std::string materialName = "Particles/Additive"; // shader, else material resource, to draw
    float forceThreshold = 100;     // newtons of surface force above which it draws
    float speedThreshold = 150;     // metres per second above which it draws
    float heightThreshold = 80000;  // metres below which it draws
    Ref<LineRenderer> lineRenderer; // the line the trail is drawn with
    // Ring buffer of world positions and whether each one draws (a gap when not); filled with
    // linePointsCount entries at assembly.
    std::vector<Vector3> linePoints;
    std::vector<bool> linePointsEnabled;
    int linePoint = 0; // the ring buffer's cursor
};

} // namespace vyr
