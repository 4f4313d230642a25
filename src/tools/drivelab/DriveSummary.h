#pragma once
// What a drive-lab run measured, and its one summary line. A figure the test does not measure
// (or that the vehicle never reached) is NaN and left out of the line.

#include <cmath>
#include <string>

namespace vyr {

struct DriveSummary {
    // launch: full pedal from rest.
    float zeroTo100 = NAN;       // s to 100 km/h
    float topSpeed = NAN;        // km/h, the highest of the run
    float launchSlip = NAN;      // the driven tyres' highest forward slip in the first 3 s
    float spinAtOneSecond = NAN; // driven tyres' surface speed over the road speed after 1 s
    // brake: foot brake from 100 km/h, hand brake alone and coasting with nobody at the wheel
    // from 40 km/h.
    float brakeDistance = NAN;     // m, 100 km/h to rest
    float handBrakeDistance = NAN; // m, 40 km/h to rest
    float handBrakeTime = NAN;     // s
    float coastDistance = NAN;     // m, 40 km/h to rest
    float coastTime = NAN;         // s
    // skidpad: full steering standing still, then round a circle ever faster.
    float spotTurnRate = NAN;  // degrees a second of yaw standing still at full steering
    float spotTurnDrift = NAN; // m the centre moved meanwhile
    float lateralG = NAN;      // steady sideways acceleration on the circle, in g
    // slalom: through gates at a set speed.
    int gates = -1; // gates passed
    int gatesTotal = 0;
    bool upright = true; // never fell, never rolled past 45°
    float maxLean = NAN; // degrees, the visible lean (a bike's rider, a car's body roll)
    float leanIn = NAN;  // share of the time in a turn that the lean is into it
    // climb: up a ramp that steepens.
    float slope = NAN; // %, the steepest stretch climbed

    std::string line(const std::string& vehicle, const char* test) const;
};

} // namespace vyr
