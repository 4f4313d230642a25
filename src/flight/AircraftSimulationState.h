#pragma once
// The aircraft's life as a simulation: start-up drop steps, pause switches, kinetics, gauges
// and the crash monitor.

#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vyr {

class AudioSource;
class Material;
class RigidBody;

// What a crash does to the aircraft: nothing is measured for `none`; a crashed `helicopter`
// also loses every surface force.
enum class TCrashType : int32_t { none = 0, airplane = 1, helicopter = 2 };

struct AircraftSimulationState {
    // --- process-wide switches, shared by every aircraft
    // Master volume of the aircraft sounds, 0..1; for whoever embeds the aircraft.
    static inline float globalVolume = 1;
    // Set during a drop step (the start-up steps and the step after a placement): surfaces and
    // drives see no flow, so a teleport gives no false velocity.
    static inline bool GAircraftDropPointVelocity = false;
    // Stops every aircraft's simulation but leaves its body dynamic.
    static inline bool isSimulationPaused = false;
    // Also freezes every aircraft's body (kinematic while set).
    static inline bool isPhysicsPaused = false;

    // The body the aircraft flies, found at start; every per-step routine pushes this one.
    Ref<RigidBody> rigidbody;
    // The start sequence found a body: only then does the aircraft step.
    bool simulationStarted = false;

    // --- start-up countdown: the first physics steps are drop steps without forces
    int simulationFirstFrames = 100;             // drop steps still to run
    bool simulationFirstFrames_complete = false; // the countdown has ended
    bool simulationForcesActive = false;         // surfaces and drives may push the body this step
    bool wasPaused = false;                      // the body was made kinematic by the pause
    // A non-finite position, velocity or force stopped the body for good (one error logged).
    bool simulationBroken = false;

    // --- crash monitor
    bool isCrashed = false; // drives and throttle stay off while set
    TCrashType crashType = TCrashType::airplane;
    float ignoreCrashUntil = 0;                      // real seconds since start; no crash before
    float crashAccelerationFlippedThreshold = 0.02f; // measured without consequence
    float crashAcceleration1Threshold = 9.5f;        // m/s lost in one impact that make a crash
    float crashAcceleration1HoldTime = 1;            // seconds, the reach of hold counter 1
    float crashAcceleration2Threshold = 40;          // m/s of velocity change in one step
    float crashAcceleration2HoldTime = 0.1f;         // seconds, the reach of hold counter 2
    float crashAcceleration1HoldTime_count = 0; // seconds threshold 1 has been exceeded in a row
    float crashAcceleration2HoldTime_count = 0; // seconds threshold 2 has been exceeded in a row
    // m/s²: a step that changes the velocity faster than this (about 10 g, which neither flight
    // nor a landing on the gear reaches) is part of an impact.
    float crashImpactAcceleration = 100;
    // m/s²: once an impact has begun, it lasts while the body is stopped faster than this
    // (about 5 g: more than the gear needs to hold the aircraft up after a landing).
    float crashImpactEndAcceleration = 50;
    float crashImpactVelocityChange = 0; // m/s the body has lost so far in the current impact
    bool crashVelocityKnown = false;     // the last step measured the body (not a drop step)
    // m/s: what gravity and the aircraft's own forces were to change the velocity by in the
    // last physics step; the rest of the change came from what the body hit.
    Vector3 crashExpectedVelocityChange;

    // --- body motion as the step sees it
    Vector3 rigidbodyVelocity;           // m/s; zero during drop steps
    Vector3 rigidbodyVelocity_lastValue; // m/s, the previous step's
    float speed = 0;                     // filtered ground speed from positions, m/s
    float speed_filter = 0.05f;          // share of the new sample per step
    Vector3 speed_lastPosition;          // world position at the previous step, m
    float height = 0;                    // altitude offset added to the world height, m

    // --- inertia redistribution
    Vector3 kineticsInertiaTensor_original;      // the body's own tensor at start, kg·m²
    Vector3 kineticsInertiaTensor;               // tensor in use; set from outside to override
    Vector3 kineticsInertiaTensor_lastValue;     // what was last stored, to notice outside changes
    Vector3 kineticsInertiaTensor_tmp;           // the tensor given to the body this step
    Vector3 kineticsInertiaTensorScale{1, 1, 1}; // per-axis factor on the tensor
    Vector3 kineticsMassRedistribution{1, 1, 1}; // per-axis spread of the mass (1: as built)
    float tmp_x2 = 0, tmp_y2 = 0, tmp_z2 = 0;    // squared body extents, m²

    // --- gauges, read by pivots and the cockpit
    float gaugesAltimeter_output = 0;        // m, scaled by the simulation scale
    float gaugesVario_output = 0;            // vertical speed, m/s
    float gaugesVario_lastValue = 0;         // height at the previous step, m
    bool gaugesVario_lastValueKnown = false; // false before the first step and after a placement
    float gaugesRpm_output = 0;              // turns per minute of the shaft input
    float gaugesRpm_lastValue = 0;           // shaft input at the previous step, degrees
    float gaugesAirspeed_output = 0;         // m/s through the air
    float gaugesHeading_output = 0;          // degrees, -90..90
    float gaugesGs_output = 0;               // velocity change per step along up, m/s
    float gaugesHGs_output = 0;              // velocity change per step along right, m/s
    Vector3 gaugesGs_lastValue;              // velocity at the previous step, m/s
    float gaugesShaft_output = 0;            // shaft angle in degrees, an input for the embedder
    bool gaugesAltimeterGenerate = true;
    bool gaugesVarioGenerate = true;
    bool gaugesRpmGenerate = true;
    bool gaugesAirspeedGenerate = true;
    bool gaugesHeadingGenerate = true;
    bool gaugesGsGenerate = true;

    // --- sound and debug drawing
    std::string nitroSoundObjectName = "sound_nitro"; // scene object whose source plays the nitro
    Ref<AudioSource> nitroSound;                      // found at start; none: skipped
    std::shared_ptr<Material> tmp_lineRenderer_material; // shared by the force lines
};

} // namespace vyr
