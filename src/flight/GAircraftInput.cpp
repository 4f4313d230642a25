// One control-input step: keys, named axes, the on-screen airplane buttons and values written by
// other code become the aircraft's control channels. The stick and discrete channels are in
// GAircraftInputChannels.cpp.
#include "flight/GAircraft.h"

#include "flight/GAircraftInputSources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace vyr {

using Source = AircraftInputState::TAxisSource;

// Forwards to the shared power helper. The throttle's _exp sources come through here, while the
// stick and discrete channels call that helper directly, so a changed curve belongs in the helper
// if all channels are to follow it.
float GAircraft::ProcessInputAxisPow(float input, float exponent) {
    return input_sources::pow(input, exponent);
}

// Needs min <= max, since std::clamp is undefined otherwise. A NaN input comes back as NaN,
// because both comparisons fail.
float GAircraft::ProcessInputAxisClamp(float input, float min, float max) {
    return std::clamp(input, min, max);
}

// Scales the deflection from the 0.5 centre by the stick gain and a factor that depends on speed.
// The centre maps to itself at any speed or gain: input 0.5 gives 0.5. The result is not clamped,
// so a gain above 1 can leave 0..1, and ProcessInputSticks clamps after its filter.
float GAircraft::ProcessInputSensivity(float input, TSensivityChannel channel) const {
    float base = inputSensivityCoefficientSpeed;
    switch (channel) {
    // The channel's own coefficient multiplies the common one, so a value of 1 leaves that channel
    // with the common response.
    case TSensivityChannel::elevator: base *= inputElevatorSensivityCoefficientSpeed; break;
    case TSensivityChannel::ailerons: base *= inputAileronsSensivityCoefficientSpeed; break;
    case TSensivityChannel::rudder: base *= inputRudderSensivityCoefficientSpeed; break;
    case TSensivityChannel::none: break;
    }
    // The exponent is minus the speed squared, so a base above 1 weakens the stick as speed grows
    // and a base of exactly 1 switches the effect off. With base 1.02 and speed 5 the power is
    // 1.02^-25, about 0.61. The limit is a floor that keeps some authority at high speed.
    const float a = std::max(inputSensivityCoefficientSpeedLimit, std::pow(base, -speed * speed));
    // With gain 1 and factor 0.6, full deflection 1 becomes 0.5 * 0.6 + 0.5 = 0.8, and 0 becomes
    // 0.2.
    return (input - 0.5f) * inputSensivity * a + 0.5f;
}

namespace {

// A trim or gain step is taken only when the result stays within its bounds (a hair of slack
// so that ten steps of 0.05 do reach 0.5).
void stepWithin(float& value, float delta, float min, float max) {
    constexpr float slack = 1e-5f;
    // A step that would overshoot is refused whole, not shortened: 0.48 + 0.05 with a maximum of
    // 0.5 stays at 0.48. The clamp after an accepted step removes the slack again, so it can't
    // build up over many steps.
    const float next = value + delta;
    if (next >= min - slack && next <= max + slack)
        value = std::clamp(next, min, max);
}

// Moves old towards target by the fraction f of the remaining gap. f = 1 jumps at once and f = 0
// freezes the value. From 0 towards 1 with f = 0.1 the calls give 0.1, 0.19, 0.271. Time is not
// taken into account, so the smoothing speed depends on how often the step runs.
float filter(float old, float target, float f) {
    return old * (1 - f) + f * target;
}

} // namespace

// Runs one step in a fixed order: key presses are detected, trims and gain are adjusted, the
// throttle factors are read, and then the channels are computed from them. The channel outputs are
// filtered from their own previous values, so the fields carry state from one call to the next.
void GAircraft::ProcessInput() {
    const input_sources::Reader in(world().services().get<Input>());

    // A crash cuts the throttle at once, bypassing the filters. The return comes before everything
    // else, so sticks, gears, flaps, brakes, trails and the nitro timer keep their last values,
    // and the key history is not updated.
    if (isCrashed) {
        kThrottle_aft = 0;
        kThrottle_rev = 0;
        inputThrottle_internal = 0;
        inputThrottle_output = 0;
        log("crashed");
        return;
    }

    // Keys whose press counts once, however frames and fixed steps interleave.
    const bool rudderUpHeld = in.held(inputRudderKeyForIncrement);
    const bool rudderDownHeld = in.held(inputRudderKeyForDecrement);
    const bool gainUpHeld = in.held(inputSensivityKeyForIncrement);
    const bool gainDownHeld = in.held(inputSensivityKeyForDecrement);
    // True only on the step where the key goes down: a key held for three steps gives true, false,
    // false.
    const bool rudderUpPressed = rudderUpHeld && !inputRudderKeyForIncrement_wasHeld;
    const bool rudderDownPressed = rudderDownHeld && !inputRudderKeyForDecrement_wasHeld;
    const bool gainUpPressed = gainUpHeld && !inputSensivityKeyForIncrement_wasHeld;
    const bool gainDownPressed = gainDownHeld && !inputSensivityKeyForDecrement_wasHeld;
    // The history is stored on each step that gets this far, whether or not the trim key is down.
    // A rudder key already held when the trim key goes down therefore does not count as a new
    // press.
    inputRudderKeyForIncrement_wasHeld = rudderUpHeld;
    inputRudderKeyForDecrement_wasHeld = rudderDownHeld;
    inputSensivityKeyForIncrement_wasHeld = gainUpHeld;
    inputSensivityKeyForDecrement_wasHeld = gainDownHeld;

    // Trims.
    if (in.held(inputTrimKey)) {
        // The four direction flags have no press detection here, so a flag that stays on moves the
        // trim again on each step. The same flags also drive the sticks in ProcessInputSticks,
        // with matching signs: sPressed and dPressed raise, wPressed and aPressed lower.
        if (sPressed)
            stepWithin(inputElevatorTrim, inputTrimStep, inputTrimMin, inputTrimMax);
        if (wPressed)
            stepWithin(inputElevatorTrim, -inputTrimStep, inputTrimMin, inputTrimMax);
        if (dPressed)
            stepWithin(inputAileronsTrim, inputTrimStep, inputTrimMin, inputTrimMax);
        if (aPressed)
            stepWithin(inputAileronsTrim, -inputTrimStep, inputTrimMin, inputTrimMax);
        // The rudder trim uses the detected presses, so holding the key gives a single step.
        if (rudderUpPressed)
            stepWithin(inputRudderTrim, inputTrimStep, inputTrimMin, inputTrimMax);
        if (rudderDownPressed)
            stepWithin(inputRudderTrim, -inputTrimStep, inputTrimMin, inputTrimMax);
    }

    // Stick gain.
    if (gainDownPressed)
        stepWithin(inputSensivity, -inputSensivityStep, inputSensivityMin, inputSensivityMax);
    if (gainUpPressed)
        stepWithin(inputSensivity, inputSensivityStep, inputSensivityMin, inputSensivityMax);

    // Throttle factors.
    const float e = inputThrottleSourceExpK;
    // The three factors share the throttle's exponent. Each call receives the factor's previous
    // value and its result replaces it.
    kThrottle_aft =
        in.factor(inputThrottleAfterburnerSource, inputThrottleAfterburnerSourceInputAxis,
                  inputThrottleKeyForAfterburner, kThrottle_aft, e);
    kThrottle_ntr = in.factor(inputThrottleNitroSource, inputThrottleNitroSourceInputAxis,
                              inputThrottleKeyForNitro, kThrottle_ntr, e);
    kThrottle_rev = in.factor(inputThrottleReverseSource, inputThrottleReverseSourceInputAxis,
                              inputThrottleKeyForReverse, kThrottle_rev, e);

    // The throttle reads the reverse and afterburner factors and the nitro step reads the nitro
    // factor, so these calls must follow the reads above. The sticks likewise use the trims and
    // gain just adjusted.
    ProcessInputThrottle(in);
    ProcessInputNitro();
    ProcessInputSticks(in);
    ProcessInputDiscrete(in);
}

// The throttle passes through three values: inputThrottle_internal2 is the target set by keys,
// inputThrottle_internal is the filtered throttle kept in 0..1, and inputThrottle_output follows
// it or an active reverse or afterburner.
void GAircraft::ProcessInputThrottle(const input_sources::Reader& in) {
    const Source source = inputThrottleSource;
    // The key target.
    if (source == Source::keys || source == Source::keys_exp || source == Source::mix ||
        source == Source::inv_mix) {
        // Applied on every step while the key is held, so a step of 0.01 takes about 100 calls to
        // go from full to zero.
        const float step = inputThrottleIncrementDecrementStep;
        if (startPressed)
            inputThrottle_internal2 = std::min(1.0f, inputThrottle_internal2 + step);
        if (in.held(inputThrottleKeyForDecrement))
            inputThrottle_internal2 = std::max(0.0f, inputThrottle_internal2 - step);
        // The position in the array is the throttle in tenths, so the order matters: index 3 sets
        // 0.3. If several preset keys are held, the highest one wins because the loop runs
        // upwards.
        const Key presets[] = {
            inputThrottleKeyFor0p,  inputThrottleKeyFor10p, inputThrottleKeyFor20p,
            inputThrottleKeyFor30p, inputThrottleKeyFor40p, inputThrottleKeyFor50p,
            inputThrottleKeyFor60p, inputThrottleKeyFor70p, inputThrottleKeyFor80p,
            inputThrottleKeyFor90p, inputThrottleKeyFor100p};
        for (int i = 0; i <= 10; ++i)
            if (in.held(presets[i]))
                inputThrottle_internal2 = float(i) / 10;
        if (startPressed)
            inputThrottle_internal2 = 1;
    } else if (source == Source::user) {
        inputThrottle_internal2 = std::clamp(inputThrottle_internal2, 0.0f, 1.0f);
    }

    // The filtered target.
    const float e = inputThrottleSourceExpK;
    const float key = inputThrottle_internal2;
    const std::string& axisName = inputThrottleSourceInputAxis;
    float target = 0;
    bool filtered = true;
    switch (source) {
    case Source::keys:
    case Source::keys_exp: target = key; break;
    case Source::input_axis: target = input_sources::up(in.axis(axisName)); break;
    case Source::inv_input_axis: target = input_sources::down(in.axis(axisName)); break;
    case Source::input_axis_exp:
        target = ProcessInputAxisPow(input_sources::up(in.axis(axisName)), e);
        break;
    case Source::inv_input_axis_exp:
        target = ProcessInputAxisPow(input_sources::down(in.axis(axisName)), e);
        break;
    case Source::user: filtered = false; break;
    // The throttle's mixed sources add the raw axis.
    case Source::mix: target = key + in.axis(axisName); break;
    // The axis is shifted by 0.5 before the power and back afterwards, so exponent 1 gives the
    // same sum as mix. With exponent 2, an axis of 0 lowers the key target by 0.25 and an axis of
    // 0.5 raises it by 0.5.
    case Source::mix_exp:
        target = key + ProcessInputAxisPow(in.axis(axisName) + 0.5f, e) - 0.5f;
        break;
    case Source::inv_mix: target = key - in.axis(axisName); break;
    case Source::inv_mix_exp:
        target = key + ProcessInputAxisPow(0.5f - in.axis(axisName), e) - 0.5f;
        break;
    // The target stays 0, so a throttle without a source fades to idle through the filter.
    case Source::none: break;
    }
    if (filtered)
        inputThrottle_internal =
            filter(inputThrottle_internal, target, inputThrottleGlobalSmoothFilter);
    // A mixed target can exceed the range: 1.5 from 0.9 with filter 0.5 gives 1.2, cut to 1 here.
    // Since this value feeds the next step's filter, the clamp keeps the excess from being carried
    // on.
    inputThrottle_internal = std::clamp(inputThrottle_internal, 0.0f, 1.0f);

    // The output: reverse before afterburner before the plain throttle; not clamped.
    if (source == Source::user || inputThrottleAfterburnerSource == Source::user)
        return;
    float outputTarget = inputThrottle_internal;
    // Any reverse factor above 0 replaces the throttle position completely, whatever the lever
    // says, and also hides the afterburner. An afterburner factor of 1 with multiplier 1.5 drives
    // the output towards 1.5.
    if (kThrottle_rev > 0)
        outputTarget = kThrottle_rev * inputThrottleReverseMultiplier;
    else if (kThrottle_aft > 0)
        outputTarget = kThrottle_aft * inputThrottleAfterburnerMultiplier;
    // A second filter in series with the one above. With both at 0.5 and a target jumping from 0
    // to 1, the first step gives 0.5 inside and 0.25 out, the next 0.75 and 0.5.
    inputThrottle_output = filter(inputThrottle_output, outputTarget, inputThrottleKeySmoothFilter);
}

// Three exclusive phases, one per call: burning while time is left, fading back to 1, then ready
// for a new charge. A charge spent in this call first changes the multiplier in the next one, and
// holding the input spends no second charge until the burn and the fade are over.
void GAircraft::ProcessInputNitro() {
    const float f = inputThrottleNitroFilter;
    if (kThrottle_ntr_time > 0) {
        kThrottle_ntr_time -= time().fixedDeltaTime();
        kThrottle_ntr_multiplier =
            filter(kThrottle_ntr_multiplier, inputThrottleNitroMultiplier, f);
    } else if (kThrottle_ntr_multiplier > 1.01f) {
        // The filter alone would only creep towards 1, so a value at or below 1.01 is set to
        // exactly 1, which ends the fade. With filter 0.5, 1.016 becomes 1.008 and then 1.
        kThrottle_ntr_multiplier = filter(kThrottle_ntr_multiplier, 1, f);
        if (kThrottle_ntr_multiplier <= 1.01f)
            kThrottle_ntr_multiplier = 1;
    } else if (kThrottle_ntr > 0.25f && inputThrottleNitroCount > 0) {
        // The count was tested just before, so it doesn't drop below zero here.
        --inputThrottleNitroCount;
        kThrottle_ntr_time = inputThrottleNitroTime;
    }
}

} // namespace vyr
