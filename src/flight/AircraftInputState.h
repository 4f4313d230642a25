#pragma once
// The aircraft's control channels and where each takes its input from: keys, named axes,
// on-screen buttons or other code, with filters, trims and sensitivity.

#include "platform/input/Key.h"

#include <cstdint>
#include <string>

namespace vyr {

struct AircraftInputState {
    // Where a control channel takes its value from. `user`: written by other code (the
    // controller), only clamped here. Distinct from the pivots' source enumeration.
    enum class TAxisSource : int32_t {
        none = 0,
        keys = 1,
        keys_exp = 2,
        input_axis = 3,
        inv_input_axis = 4,
        input_axis_exp = 5,
        inv_input_axis_exp = 6,
        user = 7,
        mix = 8,
        mix_exp = 9,
        inv_mix = 10,
        inv_mix_exp = 11,
    };
    // Which stick's own speed coefficient the gain attenuation uses.
    enum class TSensivityChannel : int32_t { none = 0, elevator = 1, ailerons = 2, rudder = 3 };

    // --- on-screen buttons (set by InputAirplane), read as the stick and throttle keys
    bool wPressed = false;     // elevator decrement (nose down)
    bool sPressed = false;     // elevator increment (nose up)
    bool aPressed = false;     // ailerons decrement (roll left)
    bool dPressed = false;     // ailerons increment (roll right)
    bool startPressed = false; // throttle up, and straight to full

    // --- trims and stick gain
    float inputTrimStep = 0.05f; // trim change per step (or key press for the rudder)
    float inputTrimMax = 0.5f;
    float inputTrimMin = -0.5f;
    Key inputTrimKey = Key::LeftShift; // held to trim instead of steer
    float inputSensivity = 1;          // stick gain, 0.05..1 by the keys
    float inputSensivityStep = 0.05f;  // gain change per key press
    float inputSensivityMin = 0.05f;
    float inputSensivityMax = 1;
    Key inputSensivityKeyForIncrement = Key::KeypadPlus;
    Key inputSensivityKeyForDecrement = Key::KeypadMinus;
    // Base b of the speed attenuation b^(-speed²): the sticks soften at high speed.
    float inputSensivityCoefficientSpeed = 1.000002f;
    float inputSensivityCoefficientSpeedLimit = 0.25f; // lowest attenuation factor

    // --- elevator (0..1, 0.5 neutral)
    float inputElevator_internal = 0.5f; // key-driven stick position
    float inputElevator_output = 0.5f;   // what pivots and drives read
    TAxisSource inputElevatorSource = TAxisSource::inv_input_axis;
    float inputElevatorSourceExpK = 1.25f; // exponent of the _exp sources
    std::string inputElevatorSourceInputAxis = "Vertical";
    Key inputElevatorKeyForIncrement = Key::S;        // not read: sPressed is
    Key inputElevatorKeyForDecrement = Key::W;        // not read: wPressed is
    float inputElevatorKeySmoothFilter = 0.05f;       // per-step share of the key target
    float inputElevatorGlobalSmoothFilter = 1;        // per-step share of the output target
    float inputElevatorTrim = 0;                      // offset of the stick's neutral
    float inputElevatorSensivityCoefficientSpeed = 1; // factor on the attenuation base

    // --- ailerons (0..1, 0.5 neutral)
    float inputAilerons_internal = 0.5f;
    float inputAilerons_output = 0.5f;
    TAxisSource inputAileronsSource = TAxisSource::input_axis;
    float inputAileronsSourceExpK = 1.25f;
    std::string inputAileronsSourceInputAxis = "Horizontal";
    Key inputAileronsKeyForIncrement = Key::D; // not read: dPressed is
    Key inputAileronsKeyForDecrement = Key::A; // not read: aPressed is
    float inputAileronsKeySmoothFilter = 0.05f;
    float inputAileronsGlobalSmoothFilter = 1;
    float inputAileronsTrim = 0;
    float inputAileronsSensivityCoefficientSpeed = 1;

    // --- rudder (0..1, 0.5 neutral)
    float inputRudder_internal = 0.5f;
    float inputRudder_output = 0.5f;
    TAxisSource inputRudderSource = TAxisSource::keys;
    float inputRudderSourceExpK = 1.25f;
    std::string inputRudderSourceInputAxis = "Write here the Rudder Axisname";
    Key inputRudderKeyForIncrement = Key::E;
    Key inputRudderKeyForDecrement = Key::Q;
    float inputRudderKeySmoothFilter = 0.05f;
    float inputRudderGlobalSmoothFilter = 1;
    float inputRudderTrim = 0;
    float inputRudderSensivityCoefficientSpeed = 1;

    // --- throttle (0..1; reverse makes the output negative, afterburner above 1)
    float inputThrottle_internal2 = 0; // target set by the keys
    float inputThrottle_internal = 0;  // filtered target
    float inputThrottle_output = 0;    // what the drives read
    TAxisSource inputThrottleSource = TAxisSource::keys;
    std::string inputThrottleSourceInputAxis = "Write here the Throttle Axisname";
    float inputThrottleSourceExpK = 1.25f; // also the exponent of the three factors
    float inputThrottleIncrementDecrementStep = 0.01f;
    Key inputThrottleKeyForIncrement = Key::R; // not read: startPressed is
    Key inputThrottleKeyForDecrement = Key::T;
    Key inputThrottleKeyFor0p = Key::Delete;
    Key inputThrottleKeyFor10p = Key::Alpha1;
    Key inputThrottleKeyFor20p = Key::Alpha2;
    Key inputThrottleKeyFor30p = Key::Alpha3;
    Key inputThrottleKeyFor40p = Key::Alpha4;
    Key inputThrottleKeyFor50p = Key::Alpha5;
    Key inputThrottleKeyFor60p = Key::Alpha6;
    Key inputThrottleKeyFor70p = Key::Alpha7;
    Key inputThrottleKeyFor80p = Key::Alpha8;
    Key inputThrottleKeyFor90p = Key::Alpha9;
    Key inputThrottleKeyFor100p = Key::Alpha0;
    float inputThrottleKeySmoothFilter = 0.05f;
    float inputThrottleGlobalSmoothFilter = 1;

    // --- throttle factors, each 0..1
    float kThrottle_aft = 0; // afterburner request
    TAxisSource inputThrottleAfterburnerSource = TAxisSource::keys;
    std::string inputThrottleAfterburnerSourceInputAxis =
        "Write here Throttle Afterburner Axisname";
    Key inputThrottleKeyForAfterburner = Key::Space;
    float inputThrottleAfterburnerMultiplier = 2; // output while the afterburner burns
    float kThrottle_rev = 0;                      // reverse request
    TAxisSource inputThrottleReverseSource = TAxisSource::keys;
    std::string inputThrottleReverseSourceInputAxis = "Write here Throttle Reverse Axisname";
    Key inputThrottleKeyForReverse = Key::LeftControl;
    float inputThrottleReverseMultiplier = -1; // output while reversing
    float kThrottle_ntr = 0;                   // nitro request
    TAxisSource inputThrottleNitroSource = TAxisSource::keys;
    std::string inputThrottleNitroSourceInputAxis = "Write here Throttle Nitro Axisname";
    Key inputThrottleKeyForNitro = Key::Tab;
    float inputThrottleNitroMultiplier = 3;   // drive speed factor at full boost
    float inputThrottleNitroTime = 5;         // seconds of one boost
    float inputThrottleNitroFilter = 0.1f;    // per-step share toward the boost or back to 1
    float inputThrottleNitroInitialCount = 5; // boosts a new aircraft carries
    int inputThrottleNitroCount = 5;          // boosts left; never refilled here
    float kThrottle_ntr_time = 0;             // seconds of boost left
    float kThrottle_ntr_multiplier = 1;       // drive speed factor now (1: no nitro)

    // --- gears (0 up .. 1 down; start down)
    float inputGears_internal = 1;
    float inputGears_output = 1;
    bool inputGears_internal_enabled = true; // the toggled state: down
    TAxisSource inputGearsSource = TAxisSource::keys;
    std::string inputGearsSourceInputAxis = "Write here the Gears Axisname";
    float inputGearsSourceExpK = 1.25f;
    float inputGearsKeySmoothFilter = 0.01f;
    float inputGearsGlobalSmoothFilter = 1;
    Key inputGearsKeyForToggle = Key::G;

    // --- flaps (0 up .. 1 down)
    float inputFlaps_internal = 0;
    float inputFlaps_output = 0;
    bool inputFlaps_internal_enabled = false;
    TAxisSource inputFlapsSource = TAxisSource::keys;
    std::string inputFlapsSourceInputAxis = "Write here the Flaps Axisname";
    float inputFlapsSourceExpK = 1.25f;
    float inputFlapsKeySmoothFilter = 0.05f;
    float inputFlapsGlobalSmoothFilter = 1;
    Key inputFlapsKeyForToggle = Key::F;

    // --- brakes (0 off .. 1 full), held rather than toggled
    float inputBrakes_internal = 0;
    float inputBrakes_output = 0;
    TAxisSource inputBrakesSource = TAxisSource::keys;
    std::string inputBrakesSourceInputAxis = "Write here the Brakes Axisname";
    float inputBrakesSourceExpK = 1.25f;
    float inputBrakesKeySmoothFilter = 0.05f;
    float inputBrakesGlobalSmoothFilter = 1;
    Key inputBrakesKeyForIncrement = Key::B;

    // --- trails (0 off .. 1 on; start enabled)
    float inputTrails_internal = 0;
    float inputTrails_output = 0;
    bool inputTrails_internal_enabled = true;
    TAxisSource inputTrailsSource = TAxisSource::keys;
    std::string inputTrailsSourceInputAxis = "Write here the Trails Axisname";
    float inputTrailsSourceExpK = 1.25f;
    float inputTrailsKeySmoothFilter = 0.05f;
    float inputTrailsGlobalSmoothFilter = 1;
    Key inputTrailsKeyForToggle = Key::Z;

    // Keys whose press (not hold) counts, held state at the previous input step: a press is
    // seen exactly once however the frames and fixed steps interleave.
    bool inputRudderKeyForIncrement_wasHeld = false;
    bool inputRudderKeyForDecrement_wasHeld = false;
    bool inputSensivityKeyForIncrement_wasHeld = false;
    bool inputSensivityKeyForDecrement_wasHeld = false;
};

} // namespace vyr
