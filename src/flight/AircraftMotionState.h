#pragma once
// The aircraft's moving details between steps: the trail recording interval, the directed
// vibration and the noise vibrators.

#include "flight/AircraftPartLists.h"
#include "platform/engine/Random.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace vyr {

struct AircraftMotionState {
    // --- trails
    static constexpr int surfacetrails_points = 300;          // slots of every trail's ring
    static constexpr int surfacetrails_interval_maxcount = 3; // a point is recorded every 3rd step
    int surfacetrails_interval_count = 0;                     // steps until the next recorded point
    Vector3 addTrails_value; // m, offset added to every recorded point but the newest next step
    std::vector<Vector3> trailVertexScratch; // m, one ring's run handed to a line, kept sized

    // --- directed vibration: a decaying oscillation along one direction, added to the wind
    Vector3 vibrationDirection{0, 0, 1}; // world direction of the shake
    float vibrationAmplitudePeak = 0;    // m/s at the start of the shake
    float vibrationAmplitude = 0;        // m/s now (signed: it oscillates)
    float vibrationDuration = 1;         // s, the shake's whole length
    float vibrationTime = 0;             // s of shake left
    float vibrationFrequency = 1;        // rad per unit of the remaining fraction
    float vibrationLastTime = 0;         // real s since start-up of the last update

    // --- noise vibrators, addressed by id (the helicopter model's overspeed shaking)
    // Slots, each made on the first use of its id.
    std::vector<std::unique_ptr<AircraftPartLists::VibratorDesc>> vibrators;
    int vibratorCount = 16;                   // ids 0 .. vibratorCount - 1 exist
    int vibrator0_subvibratorCount = 3;       // bands of vibrator 0
    int vibrator1_subvibratorCount = 3;       // bands of vibrator 1
    int vibrator2_subvibratorCount = 3;       // bands of vibrator 2
    int vibrator3_subvibratorCount = 3;       // bands of vibrator 3
    int vibratorDefault_subvibratorCount = 3; // bands of every other vibrator
    std::optional<Random> vibratorsRnd;       // shared by all vibrators; replaced now and then
    float vibratorsRndValidFor = 0;           // s until the generator is replaced
};

} // namespace vyr
