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

float GAircraft::ProcessInputSensivity(float input, TSensivityChannel channel) const {
    float base = inputSensivityCoefficientSpeed;
    switch (channel) {
    case TSensivityChannel::elevator: base *= inputElevator().sensivityCoefficientSpeed; break;
    case TSensivityChannel::ailerons: base *= inputAilerons().sensivityCoefficientSpeed; break;
    case TSensivityChannel::rudder: base *= inputRudder().sensivityCoefficientSpeed; break;
    case TSensivityChannel::none: break;
    }
    const float a = std::max(inputSensivityCoefficientSpeedLimit, std::pow(base, -speed * speed));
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

// Held to low..high; a NaN (which every filter would carry on forever) becomes the rest value.
void holdWithin(float& v, float low, float high, float rest) {
    v = std::isnan(v) ? rest : std::clamp(v, low, high);
}

// Whoever wrote a channel since the last step (the console, the flight lab, a controller, a
// scene), the step starts from values inside their ranges.
void holdChannelsInRange(GAircraft& a) {
    using Id = AircraftInputState::InputChannelId;
    for (int id = 0; id < AircraftInputState::inputChannelCount; ++id) {
        AircraftInputState::InputChannel& c = a.inputChannels[size_t(id)];
        const bool stick =
            id == Id::elevatorChannel || id == Id::aileronsChannel || id == Id::rudderChannel;
        const float rest = stick ? 0.5f : id == Id::gearsChannel ? 1.0f : 0.0f;
        holdWithin(c.internal, 0, 1, rest);
        if (id != Id::throttleChannel)
            holdWithin(c.output, 0, 1, rest);
    }
    // The throttle output goes down to full reverse and up to full afterburner.
    const float lowest = std::min(0.0f, a.throttleReverse().multiplier);
    const float highest = std::max(1.0f, a.throttleAfterburner().multiplier);
    holdWithin(a.inputThrottle().output, lowest, highest, 0);
    holdWithin(a.inputThrottle_internal2, 0, 1, 0);
    for (AircraftInputState::ThrottleFactor& f : a.throttleFactors)
        holdWithin(f.k, 0, 1, 0);
}

} // namespace

void GAircraft::ProcessInput() {
    const input_sources::Reader in(world().services().get<Input>());
    holdChannelsInRange(*this);

    if (isCrashed) {
        throttleAfterburner().k = 0;
        throttleReverse().k = 0;
        inputThrottle().internal = 0;
        inputThrottle().output = 0;
        log("crashed");
        return;
    }

    // Keys whose press counts once, however frames and fixed steps interleave.
    const bool rudderUpHeld = in.held(inputRudder().keyForIncrement);
    const bool rudderDownHeld = in.held(inputRudder().keyForDecrement);
    const bool gainUpHeld = in.held(inputSensivityKeyForIncrement);
    const bool gainDownHeld = in.held(inputSensivityKeyForDecrement);
    const bool rudderUpPressed = rudderUpHeld && !inputRudderKeyForIncrement_wasHeld;
    const bool rudderDownPressed = rudderDownHeld && !inputRudderKeyForDecrement_wasHeld;
    const bool gainUpPressed = gainUpHeld && !inputSensivityKeyForIncrement_wasHeld;
    const bool gainDownPressed = gainDownHeld && !inputSensivityKeyForDecrement_wasHeld;
    inputRudderKeyForIncrement_wasHeld = rudderUpHeld;
    inputRudderKeyForDecrement_wasHeld = rudderDownHeld;
    inputSensivityKeyForIncrement_wasHeld = gainUpHeld;
    inputSensivityKeyForDecrement_wasHeld = gainDownHeld;

    // Trims.
    if (in.held(inputTrimKey)) {
        if (sPressed)
            stepWithin(inputElevator().trim, inputTrimStep, inputTrimMin, inputTrimMax);
        if (wPressed)
            stepWithin(inputElevator().trim, -inputTrimStep, inputTrimMin, inputTrimMax);
        if (dPressed)
            stepWithin(inputAilerons().trim, inputTrimStep, inputTrimMin, inputTrimMax);
        if (aPressed)
            stepWithin(inputAilerons().trim, -inputTrimStep, inputTrimMin, inputTrimMax);
        if (rudderUpPressed)
            stepWithin(inputRudder().trim, inputTrimStep, inputTrimMin, inputTrimMax);
        if (rudderDownPressed)
            stepWithin(inputRudder().trim, -inputTrimStep, inputTrimMin, inputTrimMax);
    }

    // Stick gain.
    if (gainDownPressed)
        stepWithin(inputSensivity, -inputSensivityStep, inputSensivityMin, inputSensivityMax);
    if (gainUpPressed)
        stepWithin(inputSensivity, inputSensivityStep, inputSensivityMin, inputSensivityMax);

    // Throttle factors.
    for (ThrottleFactor& f : throttleFactors)
        f.k = in.factor(f.source, f.sourceInputAxis, f.key, f.k, inputThrottle().sourceExpK);

    ProcessInputThrottle(in);
    ProcessInputNitro();
    ProcessInputSticks(in);
    ProcessInputDiscrete(in);
}

void GAircraft::ProcessInputThrottle(const input_sources::Reader& in) {
    InputChannel& throttle = inputThrottle();
    const Source source = throttle.source;
    // The key target.
    if (source == Source::keys || source == Source::keys_exp || source == Source::mix ||
        source == Source::inv_mix) {
        const float step = inputThrottleIncrementDecrementStep;
        if (startPressed)
            inputThrottle_internal2 = std::min(1.0f, inputThrottle_internal2 + step);
        if (in.held(throttle.keyForDecrement))
            inputThrottle_internal2 = std::max(0.0f, inputThrottle_internal2 - step);
        for (int i = 0; i <= 10; ++i)
            if (in.held(inputThrottleKeyForPercent[size_t(i)]))
                inputThrottle_internal2 = float(i) / 10;
        if (startPressed)
            inputThrottle_internal2 = 1;
    } else if (source == Source::user) {
        inputThrottle_internal2 = std::clamp(inputThrottle_internal2, 0.0f, 1.0f);
    }

    // The filtered target.
    const float e = throttle.sourceExpK;
    const float key = inputThrottle_internal2;
    const std::string& axisName = throttle.sourceInputAxis;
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
    case Source::mix_exp:
        target = key + ProcessInputAxisPow(in.axis(axisName) + 0.5f, e) - 0.5f;
        break;
    case Source::inv_mix: target = key - in.axis(axisName); break;
    case Source::inv_mix_exp:
        target = key + ProcessInputAxisPow(0.5f - in.axis(axisName), e) - 0.5f;
        break;
    case Source::none: break;
    }
    if (filtered)
        throttle.internal = filter(throttle.internal, target, throttle.globalSmoothFilter);
    throttle.internal = std::clamp(throttle.internal, 0.0f, 1.0f);

    // The output: reverse before afterburner before the plain throttle; not clamped.
    const ThrottleFactor& afterburner = throttleAfterburner();
    const ThrottleFactor& reverse = throttleReverse();
    if (source == Source::user || afterburner.source == Source::user)
        return;
    float outputTarget = throttle.internal;
    if (reverse.k > 0)
        outputTarget = reverse.k * reverse.multiplier;
    else if (afterburner.k > 0)
        outputTarget = afterburner.k * afterburner.multiplier;
    throttle.output = filter(throttle.output, outputTarget, throttle.keySmoothFilter);
}

void GAircraft::ProcessInputNitro() {
    const float f = inputThrottleNitroFilter;
    if (kThrottle_ntr_time > 0) {
        kThrottle_ntr_time -= time().fixedDeltaTime();
        kThrottle_ntr_multiplier = filter(kThrottle_ntr_multiplier, throttleNitro().multiplier, f);
    } else if (kThrottle_ntr_multiplier > 1.01f) {
        kThrottle_ntr_multiplier = filter(kThrottle_ntr_multiplier, 1, f);
        if (kThrottle_ntr_multiplier <= 1.01f)
            kThrottle_ntr_multiplier = 1;
    } else if (throttleNitro().k > 0.25f && inputThrottleNitroCount > 0) {
        --inputThrottleNitroCount;
        kThrottle_ntr_time = inputThrottleNitroTime;
    }
}

} // namespace vyr
