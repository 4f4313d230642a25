#pragma once
// The settings and run-time state of one drive: an engine turning a propeller, a rotor or a
// thruster, or a pure animation driver. A GDrive component and a drive record built from an
// object name carry the same fields, so the drive code takes either through this struct.
// Defaults are the record's; GDrive sets its own where they differ.

#include "flight/FlightEnums.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr {

class LineRenderer;

struct DriveParams {
    Vector3 lastPosition;                // metres, world position at the previous step
    TDriveType type = TDriveType::basic; // the drive's model
    float drive_rpm = 0;                 // turns per minute, the rotation speed
    float drive_shaft = 0;               // turns, the shaft angle (wrapped)
    float drive_output = 0;              // newtons, this step's force value
    bool powered = true;                 // the engine delivers power (rotor spool-up)
    float poweredFactor = 0;             // 0..1, how far the rotor has spooled up
    float poweredFactorFilter = 0.005f;  // share per step by which the spool-up moves

    // Which channel sets the engine power, the collective and the two cyclics.
    TDrivePowerControlBy powerControlBy = TDrivePowerControlBy::defaultvalue;
    TDrivePowerControlBy powerCollectiveControlBy = TDrivePowerControlBy::defaultvalue;
    TDrivePowerControlBy powerCyclicForwardControlBy = TDrivePowerControlBy::defaultvalue;
    TDrivePowerControlBy powerCyclicSideControlBy = TDrivePowerControlBy::defaultvalue;
    // Named values (see AnyPivots) read when the matching source above is pivot.
    std::string powerControlByPivot;
    std::string powerCollectiveControlByPivot;
    std::string powerCyclicForwardControlByPivot;
    std::string powerCyclicSideControlByPivot;

    float throttleIdle = 0;                     // power units at zero throttle
    float throttleMax = 1;                      // power units at full dry throttle
    float throttleAfterburner = 1.4f;           // power units at full afterburner
    float throttleRpmConversionRatio = 1;       // rpm per power unit
    float throttleRpmConversionFilter = 0.005f; // share per step the rpm moves to its target
    float theoreticalEnginePower = 1000;     // engine power of the rotor2 models (read from names)
    float theoreticalTargetRpms = 700;       // turns per minute of a spooled-up helicopter rotor
    float throttleBiasOffset = 0.05f;        // added to the throttle for the rotor's lift share
    float throttleBiasMultiplier = 1.1f;     // rotor lift at full share, in aircraft weights
    float throttleForwardRearOffset = -1.1f; // lift moved between front and back blade (share)
    float throttleLeftRightOffset = 0;       // lift moved between left and right blade (share)
    float yawForceMultiplier = 50000;        // newtons of tail force per unit of rudder
    float dumperForceMultiplier = 0.875f;    // gain of the rotor disc's vertical damping
    float commonFilter = 0.9f;               // share per step the rotor's lift moves to its target
    float pitchFilter = 0.1f;                // the same for the pitch moment
    float rollFilter = 0.1f;                 // the same for the roll moment
    float yawFilter = 0.1f;                  // the same for the tail force
    float dumperFilter = 0.1f;               // the same for the vertical damping

    int bladeNumber = 3;         // blades on the hub
    float bladeMass = 1;         // kilograms per blade (the rotor's gyroscopic share)
    float bladeLength = 0.5f;    // metres from hub to tip
    float bladeWidthMin = 0.05f; // metres, narrowest blade chord
    float bladeWidthMax = 0.15f; // metres, widest blade chord
    float bladeDepth = 0.05f;    // metres, blade thickness
    float bladeAngleYaw = 20;    // degrees of blade angle per unit of control
    float bladeAnglePitch = 1;   // degrees of blade twist (its cosine scales the blade force)
    float bladeShapeCoefficient = 0.9f; // dimensionless force factor of the blade's shape
    bool bladeWashEnabled = true;       // the drive blows wash over the surfaces behind it
    float bladeWashSpeed = 0;           // metres per second of wash this step, read by the surfaces
    float bladeWashRadiusNormal = 3;    // metres the wash reaches along the drive axis
    float bladeWashRadiusTangent = 20;  // metres the wash reaches across the axis
    float bladeWashFactor = 0.25f;      // share of the wash speed surfaces feel
    float bladeWashSpread = 30;         // how far the wash widens behind the drive

    Vector3 rotorGyroscopicLastUp = Vector3::up(); // the rotor's up vector at the previous step
    float rotorGyroscopicCoefficient = 0.5f;       // rotor mass share of the aircraft (run-time)
    float rotorCollectiveBias = 0.5f;              // collective at neutral throttle
    float rotorCollectiveCoefficient = 1;          // collective gain
    float rotorCyclicForwardCoefficient = 0.5f;    // forward cyclic gain
    float rotorCyclicSideCoefficient = 0.5f;       // side cyclic gain
    float rotorAutorotationCoefficient = 0.5f;     // rotor speed the blade force takes back

    Vector3 basicRotorTailOffset{0, -1.2f, -12}; // metres, where the tail force acts (drive-local)
    float basicRotorBladeForcePoint = 0.1f;      // share of the blade length where lift acts
    float basicRotorAirdensityBias = 1.201194f;  // kg/m³, air density of full rotor lift
    float basicRotorAirdensityExp = 3.3f;        // exponent of the density ratio on the lift

    // Overspeed of the helicopter model, one set per axis: a factor that grows exponentially with
    // the forward airspeed (metres per second, from the offset speed on), clamped to min..max,
    // turned into a moment and shaken by the vibrator of the given id.
    float overspeedPitchFactor = 45;
    float overspeedPitchFactorExponent = 2;
    float overspeedPitchFactorAtSpeed = 262.5f;
    float overspeedPitchFactorMin = 0.1f;
    float overspeedPitchFactorMax = 20;
    float overspeedPitchFactorOffsetSpeed = -85;
    float overspeedPitchFactorOffsetValue = -0.1f;
    float overspeedPitchFactorMultiplier = 1;
    float overspeedPitchFactorVibration = 1;
    int overspeedPitchFactorVibratorId = 3;
    float overspeedRollFactor = 45;
    float overspeedRollFactorExponent = 3;
    float overspeedRollFactorAtSpeed = 431.25f;
    float overspeedRollFactorMin = 0.1f;
    float overspeedRollFactorMax = 100;
    float overspeedRollFactorOffsetSpeed = -65;
    float overspeedRollFactorOffsetValue = -0.1f;
    float overspeedRollFactorMultiplier = 1;
    float overspeedRollFactorVibration = 1;
    int overspeedRollFactorVibratorId = 4;
    float overspeedYawFactor = 8000000;
    float overspeedYawFactorExponent = 100;
    float overspeedYawFactorAtSpeed = 525;
    float overspeedYawFactorMin = 1;
    float overspeedYawFactorMax = 1000000;
    float overspeedYawFactorOffsetSpeed = 0;
    float overspeedYawFactorOffsetValue = -1;
    float overspeedYawFactorMultiplier = 1;
    float overspeedYawFactorVibration = 1;
    int overspeedYawFactorVibratorId = 5;

    // Rotor lift lost with horizontal and with vertical airspeed: a base raised to the speed
    // (metres per second) over the AtSpeed value.
    float climbReductionWithSpeed = 0.15f;
    float climbReductionWithSpeedAtSpeed = 50;
    float climbReductionWithVerticalSpeed = 0.1f;
    float climbReductionWithVerticalSpeedAtSpeed = 5.5f;
    // Pitch and roll held level by mass, roll rate (radians per second) and airspeed; the
    // component lacks the pitch ones, the roll-rate smoothing and the speed ones, so GDrive
    // does not register them.
    float pitchReductionWithRollSpeed = 0.1f;
    float pitchReductionWithRollSpeedAtSpeed = 1.75f;
    float pitchReductionWithMassFactor = 0.001f;
    float rollReductionWithRollSpeed = 2;
    float rollReductionWithRollSpeedAtSpeed = 2.5f;
    float rollReductionWithRollSpeedSmooth = 10;
    float rollReductionWithMassFactor = 0.02f;
    float rollReductionWithSpeed = 0.1f;
    float rollReductionWithSpeedAtSpeed = 50;
    float rollReductionWithSpeedSmooth = 2.5f;

    float basicRotorVariationMultiplier = 1; // how much vertical airflow varies the rotor speed
    float basicRotorVelocityFactor = 10;     // base of the translational lift factor
    // Translational lift: the speed scale of its factor, its gain on the blade forces and the
    // blade force gains of the front, rear, left and right blades.
    float basicRotorProjectedVelocityFactor = 100;
    float basicRotorProjectedVelocityMultiplier = 10;
    float basicRotorProjectedVelocityForwardOffset = 205.5f;
    float basicRotorProjectedVelocityRearOffset = 205.5f;
    float basicRotorProjectedVelocityLeftOffset = 290;
    float basicRotorProjectedVelocityRightOffset = 290;

    std::string shaftOutputPivotId = "engine"; // named value the shaft angle is published under
    Ref<LineRenderer> lineRenderer;            // debug force line, made at assembly
};

} // namespace vyr
