#pragma once
// Where a wheel touches the ground this step and how hard: what skid marks, tyre smoke, surface
// sounds and the landing gear's visible suspension read.

#include "platform/engine/math/Vector3.h"

namespace vyr {

class Collider;

struct WheelHit {
    Vector3 point;                // world contact point, metres
    Vector3 normal;               // ground normal there, unit
    Vector3 forwardDir;           // the tyre's rolling direction along the ground, unit
    Vector3 sidewaysDir;          // across the tyre along the ground (to its right), unit
    float force = 0;              // suspension load pressing the tyre down, N
    float forwardSlip = 0;        // (tyre surface speed − ground speed) / ground speed; + spins
    float sidewaysSlip = 0;       // slip angle, radians; + slides to the tyre's right
    Collider* collider = nullptr; // what it stands on
};

} // namespace vyr
