#pragma once
// The aircraft's control channels and where each takes its input from: keys, named axes,
// on-screen buttons or other code, with filters, trims and sensitivity.

#include "platform/input/Key.h"

#include <array>
#include <cstdint>
#include <string>

namespace vyr {

namespace aircraft_input {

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
// One control channel: its value, where it comes from and how it is filtered. Every channel
// has this block; the field names keep the channel's name ("inputGearsSource" is
// inputGears().source), see GAircraftInputFields.cpp.
struct InputChannel {
    float internal = 0; // the key-driven (or written) target
    float output = 0;   // what pivots and drives read
    TAxisSource source = TAxisSource::keys;
    float sourceExpK = 1.25f;            // exponent of the _exp sources
    std::string sourceInputAxis;         // the named axis the axis sources read
    Key keyForIncrement = Key::None;     // gears, flaps, trails: the toggle key
    Key keyForDecrement = Key::None;     // sticks and throttle only
    float keySmoothFilter = 0.05f;       // per-step share of the key target
    float globalSmoothFilter = 1;        // per-step share of the output target
    float trim = 0;                      // sticks only: offset of the stick's neutral
    float sensivityCoefficientSpeed = 1; // sticks only: factor on the attenuation base
    bool internal_enabled = false;       // gears, flaps, trails: the toggled state
};
// A throttle factor (afterburner, reverse, nitro), each requested 0..1; the _exp sources use
// the throttle's exponent.
struct ThrottleFactor {
    float k = 0; // the request
    TAxisSource source = TAxisSource::keys;
    std::string sourceInputAxis;
    Key key = Key::None;
    // Afterburner and reverse: the throttle output while they act; nitro: the drive speed
    // factor at full boost.
    float multiplier = 1;
};

} // namespace aircraft_input

struct AircraftInputState {
    using TAxisSource = aircraft_input::TAxisSource;
    using InputChannel = aircraft_input::InputChannel;
    using ThrottleFactor = aircraft_input::ThrottleFactor;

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

    // The channels in the order of inputChannels.
    enum InputChannelId : int {
        elevatorChannel,
        aileronsChannel,
        rudderChannel,
        throttleChannel,
        gearsChannel,
        flapsChannel,
        brakesChannel,
        trailsChannel,
        inputChannelCount
    };
    // Sticks are 0..1 with 0.5 neutral; the throttle 0..1 (reverse makes the output negative,
    // the afterburner takes it above 1); gears 0 up .. 1 down (start down); flaps 0 up .. 1
    // down; brakes 0 off .. 1 full, held rather than toggled; trails 0 off .. 1 on (start
    // enabled).
    std::array<InputChannel, inputChannelCount> inputChannels{{
        {.internal = 0.5f,
         .output = 0.5f,
         .source = TAxisSource::inv_input_axis,
         .sourceInputAxis = "Vertical",
         .keyForIncrement = Key::S,  // not read: sPressed is
         .keyForDecrement = Key::W}, // not read: wPressed is
        {.internal = 0.5f,
         .output = 0.5f,
         .source = TAxisSource::input_axis,
         .sourceInputAxis = "Horizontal",
         .keyForIncrement = Key::D,  // not read: dPressed is
         .keyForDecrement = Key::A}, // not read: aPressed is
        {.internal = 0.5f,
         .output = 0.5f,
         .sourceInputAxis = "Write here the Rudder Axisname",
         .keyForIncrement = Key::E,
         .keyForDecrement = Key::Q},
        {.sourceInputAxis = "Write here the Throttle Axisname",
         .keyForIncrement = Key::R, // not read: startPressed is
         .keyForDecrement = Key::T},
        {.internal = 1,
         .output = 1,
         .sourceInputAxis = "Write here the Gears Axisname",
         .keyForIncrement = Key::G,
         .keySmoothFilter = 0.01f,
         .internal_enabled = true},
        {.sourceInputAxis = "Write here the Flaps Axisname", .keyForIncrement = Key::F},
        {.sourceInputAxis = "Write here the Brakes Axisname", .keyForIncrement = Key::B},
        {.sourceInputAxis = "Write here the Trails Axisname",
         .keyForIncrement = Key::Z,
         .internal_enabled = true},
    }};
    InputChannel& inputElevator() { return inputChannels[elevatorChannel]; }
    InputChannel& inputAilerons() { return inputChannels[aileronsChannel]; }
    InputChannel& inputRudder() { return inputChannels[rudderChannel]; }
    InputChannel& inputThrottle() { return inputChannels[throttleChannel]; }
    InputChannel& inputGears() { return inputChannels[gearsChannel]; }
    InputChannel& inputFlaps() { return inputChannels[flapsChannel]; }
    InputChannel& inputBrakes() { return inputChannels[brakesChannel]; }
    InputChannel& inputTrails() { return inputChannels[trailsChannel]; }
    const InputChannel& inputElevator() const { return inputChannels[elevatorChannel]; }
    const InputChannel& inputAilerons() const { return inputChannels[aileronsChannel]; }
    const InputChannel& inputRudder() const { return inputChannels[rudderChannel]; }
    const InputChannel& inputThrottle() const { return inputChannels[throttleChannel]; }
    const InputChannel& inputGears() const { return inputChannels[gearsChannel]; }
    const InputChannel& inputFlaps() const { return inputChannels[flapsChannel]; }
    const InputChannel& inputBrakes() const { return inputChannels[brakesChannel]; }
    const InputChannel& inputTrails() const { return inputChannels[trailsChannel]; }

    // --- what only the throttle has
    float inputThrottle_internal2 = 0; // target set by the keys (inputThrottle().internal is
                                       // the filtered target)
    float inputThrottleIncrementDecrementStep = 0.01f;
    // Keys for 0 %, 10 % .. 100 % throttle ("inputThrottleKeyFor0p" .. "inputThrottleKeyFor100p").
    std::array<Key, 11> inputThrottleKeyForPercent{
        Key::Delete, Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
        Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};

    // --- throttle factors
    enum ThrottleFactorId : int {
        afterburnerFactor,
        reverseFactor,
        nitroFactor,
        throttleFactorCount
    };
    std::array<ThrottleFactor, throttleFactorCount> throttleFactors{{
        {.sourceInputAxis = "Write here Throttle Afterburner Axisname",
         .key = Key::Space,
         .multiplier = 2},
        {.sourceInputAxis = "Write here Throttle Reverse Axisname",
         .key = Key::LeftControl,
         .multiplier = -1},
        {.sourceInputAxis = "Write here Throttle Nitro Axisname", .key = Key::Tab, .multiplier = 3},
    }};
    ThrottleFactor& throttleAfterburner() { return throttleFactors[afterburnerFactor]; }
    ThrottleFactor& throttleReverse() { return throttleFactors[reverseFactor]; }
    ThrottleFactor& throttleNitro() { return throttleFactors[nitroFactor]; }
    const ThrottleFactor& throttleAfterburner() const { return throttleFactors[afterburnerFactor]; }
    const ThrottleFactor& throttleReverse() const { return throttleFactors[reverseFactor]; }
    const ThrottleFactor& throttleNitro() const { return throttleFactors[nitroFactor]; }

    // --- nitro boosts
    float inputThrottleNitroTime = 5;         // seconds of one boost
    float inputThrottleNitroFilter = 0.1f;    // per-step share toward the boost or back to 1
    float inputThrottleNitroInitialCount = 5; // boosts a new aircraft carries
    int inputThrottleNitroCount = 5;          // boosts left; never refilled here
    float kThrottle_ntr_time = 0;             // seconds of boost left
    float kThrottle_ntr_multiplier = 1;       // drive speed factor now (1: no nitro)

    // Keys whose press (not hold) counts, held state at the previous input step: a press is
    // seen exactly once however the frames and fixed steps interleave.
    bool inputRudderKeyForIncrement_wasHeld = false;
    bool inputRudderKeyForDecrement_wasHeld = false;
    bool inputSensivityKeyForIncrement_wasHeld = false;
    bool inputSensivityKeyForDecrement_wasHeld = false;
};

} // namespace vyr
