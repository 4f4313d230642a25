#pragma once
// The drive lab's pilot and stopwatch: after every physics step it reads the vehicle, keeps the
// test's measures and sets the controls for the next step, phase by phase. It drives through
// the controller's own controls with nobody at the wheel (the traffic driver's EmptyOff), so the
// vehicle handles exactly as the player's would.

#include "platform/engine/math/Vector3.h"
#include "tools/drivelab/DriveLabOptions.h"
#include "tools/drivelab/DriveSummary.h"

#include <array>

namespace vyr {

class BikeController;
class RigidBody;
class VehicleController;

class DriveManoeuvre {
public:
    // The skidpad's circle (40 m across), turning right from the start.
    static constexpr float skidpadRadius = 20;
    // Slalom gates every slalomSpacing metres from z = slalomStart, alternately slalomOffset
    // right and left of the centre line.
    static constexpr float slalomStart = 10;
    static constexpr float slalomSpacing = 20;
    static constexpr float slalomOffset = 2;
    static constexpr int slalomGates = 8;
    // The climb's ramp from z = 0: stretches of rampStretch metres (level distance), each
    // rampStep % steeper than the one before, from rampStep % up to rampStretches × rampStep %.
    static constexpr float rampStretch = 6;
    static constexpr float rampStep = 10;
    static constexpr int rampStretches = 7;
    // Where the vehicle starts: the origin facing +z, except on the slalom and the climb.
    static Vector3 startPoint(DriveTest test);

    DriveManoeuvre(DriveTest test, VehicleController& vehicle, RigidBody& body);

    // Once the vehicle stands on its wheels: the first controls.
    void begin();
    // After every physics step.
    void step(float time, float dt);
    bool done() const { return done_; }
    const DriveSummary& summary() const { return summary_; }

    // What the trace shows of the step just measured.
    int phase() const { return phase_; }
    float lateralAcceleration() const { return lateral_; } // m/s², + toward the right
    float yawRate() const { return yawRate_; }             // degrees a second, + turning right
    float lean() const { return lean_; }                   // degrees, + leaning right
    float drivenSlip() const { return drivenSlip_; }       // the driven tyres' highest slip

private:
    // From rest (or the given speed) at the start point, facing +z.
    void restart(float kmh);
    void measure(float dt);
    void launch(float time);
    void brakeTests(float time);
    void skidpad(float time, float dt);
    void slalom();
    void climb(float time);
    float rollAngle() const; // degrees of the body, + rolled right
    // Controls: the pedal toward a speed, the steering toward a point ahead.
    void holdSpeed(float kmh);
    void steerToward(Vector3 point);
    float forwardSpeed() const; // m/s
    Vector3 position() const;

    DriveTest test_;
    VehicleController& vehicle_;
    RigidBody& body_;
    BikeController* bike_ = nullptr;
    float wheelBase_ = 2.5f; // metres between the axles, for the steering
    DriveSummary summary_;
    Vector3 home_; // the start point, settled on the springs
    bool done_ = false;
    int phase_ = 0;
    float phaseStart_ = 0; // s
    Vector3 mark_;         // where the measured stop began
    float markTime_ = 0;
    float stillFor_ = 0;  // s the vehicle has stood
    float yawTurned_ = 0; // degrees turned standing still
    // The skidpad's last second of sideways pull, while on the line.
    std::array<float, 50> window_{};
    int windowFill_ = 0;
    int windowNext_ = 0;
    int inTurn_ = 0; // slalom steps in a turn, and those leaning into it
    int leaningIn_ = 0;
    float lateral_ = 0;
    float yawRate_ = 0;
    float lean_ = 0;
    float drivenSlip_ = 0;
    float drivenSurfaceSpeed_ = 0; // m/s, the driven tyres' mean
    float lastZ_ = 0;              // m, the slalom's last step, for the gates
};

} // namespace vyr
