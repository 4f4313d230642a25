// The stick channels (elevator, ailerons, rudder) and the discrete channels (gears, flaps,
// brakes, trails) of one input step.
#include "flight/GAircraft.h"

#include "flight/GAircraftInputSources.h"

#include <algorithm>

namespace vyr {

using input_sources::down;
using input_sources::isKeySource;
using input_sources::pow;
using input_sources::up;
using Source = AircraftInputState::TAxisSource;

namespace {

// The fraction f of the gap is closed per call: from 0.5 towards 1 with f = 0.2 the value becomes
// 0.6, then 0.68.
float filter(float old, float target, float f) {
    return old * (1 - f) + f * target;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The fields of one stick channel, so the three run through one path.
struct Stick {
    // These are references to the aircraft's own fields, so what the loop writes persists to the
    // next step, while filters, trim and key states are copies taken for this step.
    float& internal;
    float& output;
    Source source;
    float exponent;
    const std::string& axisName;
    float keyFilter;
    float globalFilter;
    float trim;
    AircraftInputState::TSensivityChannel channel;
    bool increment; // the increment input is on
    bool decrement; // the decrement input is on
};

// Describes the second stage of a discrete channel, from internal value to output. The first
// stage, which turns keys into the internal value, runs separately because gears, flaps and trails
// toggle while the brakes follow a held key.
struct Discrete {
    float& internal;
    float& output;
    Source source;
    float exponent;
    const std::string& axisName;
    float globalFilter;
    float noneValue; // the output with no source: gears stay down, the others off
};

} // namespace

// Each stick runs in two stages around a centre of 0.5: keys move the internal value, then the
// source picks a target that the output follows. Trim and gain enter only in the second stage, so
// changing them never disturbs the stored key position.
void GAircraft::ProcessInputSticks(const input_sources::Reader& in) {
    using Channel = TSensivityChannel;
    // The initializers are positional and must follow the member order of Stick. The last two
    // entries decide the direction: sPressed raises the elevator channel, dPressed the ailerons,
    // and the rudder reads its keys directly.
    Stick sticks[] = {
        {inputElevator_internal, inputElevator_output, inputElevatorSource, inputElevatorSourceExpK,
         inputElevatorSourceInputAxis, inputElevatorKeySmoothFilter,
         inputElevatorGlobalSmoothFilter, inputElevatorTrim, Channel::elevator, sPressed, wPressed},
        {inputAilerons_internal, inputAilerons_output, inputAileronsSource, inputAileronsSourceExpK,
         inputAileronsSourceInputAxis, inputAileronsKeySmoothFilter,
         inputAileronsGlobalSmoothFilter, inputAileronsTrim, Channel::ailerons, dPressed, aPressed},
        {inputRudder_internal, inputRudder_output, inputRudderSource, inputRudderSourceExpK,
         inputRudderSourceInputAxis, inputRudderKeySmoothFilter, inputRudderGlobalSmoothFilter,
         inputRudderTrim, Channel::rudder, in.held(inputRudderKeyForIncrement),
         in.held(inputRudderKeyForDecrement)},
    };
    for (Stick& s : sticks) {
        if (isKeySource(s.source)) {
            // With no key held, or with both held, the stick returns to the centre.
            float target = 0.5f;
            if (s.increment && !s.decrement)
                target = 1;
            else if (s.decrement && !s.increment)
                target = 0;
            s.internal = filter(s.internal, target, s.keyFilter);
        } else if (s.source == Source::user) {
            // Other code supplies the position in this mode, so it is only brought into range
            // here.
            s.internal = clamp01(s.internal);
        }

        // The trimmed, attenuated stick: ProcessInputSensivity with the trim added.
        auto shaped = [&](float v) { return ProcessInputSensivity(s.trim + v, s.channel); };
        const float e = s.exponent;
        // A lambda, so the axis is read only by the sources that use it.
        auto axis = [&] { return in.axis(s.axisName); };
        float target = 0.5f;
        switch (s.source) {
        // Trim still acts without a source: with gain and speed factor 1, a trim of 0.1 puts the
        // target at 0.6.
        case Source::none: target = shaped(0.5f); break;
        case Source::keys: target = shaped(s.internal); break;
        // The exponent bends the raw position before trim and gain are added. As 0.5 is the centre
        // only when exponent is 1, other exponents move the resting point: 0.5 squared is 0.25.
        case Source::keys_exp: target = shaped(pow(s.internal, e)); break;
        case Source::input_axis: target = shaped(up(axis())); break;
        case Source::inv_input_axis: target = shaped(down(axis())); break;
        case Source::input_axis_exp: target = shaped(pow(up(axis()), e)); break;
        case Source::inv_input_axis_exp: target = shaped(pow(down(axis()), e)); break;
        case Source::user: break;
        // Both parts are centred on 0.5, so one centre is taken off the sum. With no trim and gain
        // and speed factor 1, keys at 0.75 and axis part at 0.75 give 1, and two centred inputs
        // give 0.5.
        case Source::mix: target = shaped(s.internal) + shaped(up(axis())) - 0.5f; break;
        case Source::mix_exp:
            target = shaped(s.internal) + shaped(pow(up(axis()), e)) - 0.5f;
            break;
        case Source::inv_mix: target = shaped(s.internal) + shaped(down(axis())) - 0.5f; break;
        case Source::inv_mix_exp:
            target = shaped(s.internal) + shaped(pow(down(axis()), e)) - 0.5f;
            break;
        }
        // In user mode the output belongs to the code that writes it and is only clamped below.
        if (s.source != Source::user)
            s.output = filter(s.output, target, s.globalFilter);
        // Trim or a mixed sum can push the target outside the range: full stick 1 plus trim 0.1
        // with gain and speed factor 1 gives 1.1.
        s.output = clamp01(s.output);
    }
}

// Gears, flaps, brakes and trails also run in two stages, but rest at an end of travel instead of
// a centre and take no trim or gain. The key stage must come first, since the output stage reads
// the internal values it has just moved.
void GAircraft::ProcessInputDiscrete(const input_sources::Reader& in) {
    // Toggled channels: while the toggle key is held the state flips at either end of travel.
    struct Toggle {
        Source source;
        Key key;
        float& internal;
        bool& enabled;
        float keyFilter;
    };
    // The array is const, yet the loop still changes the aircraft, because constness does not
    // reach through the reference members.
    const Toggle toggles[] = {
        {inputGearsSource, inputGearsKeyForToggle, inputGears_internal, inputGears_internal_enabled,
         inputGearsKeySmoothFilter},
        {inputFlapsSource, inputFlapsKeyForToggle, inputFlaps_internal, inputFlaps_internal_enabled,
         inputFlapsKeySmoothFilter},
        {inputTrailsSource, inputTrailsKeyForToggle, inputTrails_internal,
         inputTrails_internal_enabled, inputTrailsKeySmoothFilter},
    };
    for (const Toggle& t : toggles) {
        if (isKeySource(t.source)) {
            if (in.held(t.key)) {
                // The gap between 0.1 and 0.9 keeps a held key from reversing the motion midway.
                // With filter 0.1, a gear starting at 1 needs 22 steps to fall below 0.1. If the
                // key is still held on the step after that, the gear turns round and extends
                // again.
                if (t.internal > 0.9f)
                    t.enabled = false;
                else if (t.internal < 0.1f)
                    t.enabled = true;
            }
            // Runs whether or not the key is held, so one short press completes the whole travel.
            t.internal = filter(t.internal, t.enabled ? 1.0f : 0.0f, t.keyFilter);
        } else if (t.source == Source::user) {
            t.internal = clamp01(t.internal);
        }
    }
    // The brakes have no stored state: they build up while the key is held and fade to 0 once it
    // is released.
    if (isKeySource(inputBrakesSource))
        inputBrakes_internal =
            filter(inputBrakes_internal, in.held(inputBrakesKeyForIncrement) ? 1.0f : 0.0f,
                   inputBrakesKeySmoothFilter);
    else if (inputBrakesSource == Source::user)
        inputBrakes_internal = clamp01(inputBrakes_internal);

    // Positional initializers again, in the member order of Discrete. The last value is 1 for the
    // gears alone.
    Discrete channels[] = {
        {inputGears_internal, inputGears_output, inputGearsSource, inputGearsSourceExpK,
         inputGearsSourceInputAxis, inputGearsGlobalSmoothFilter, 1},
        {inputFlaps_internal, inputFlaps_output, inputFlapsSource, inputFlapsSourceExpK,
         inputFlapsSourceInputAxis, inputFlapsGlobalSmoothFilter, 0},
        {inputBrakes_internal, inputBrakes_output, inputBrakesSource, inputBrakesSourceExpK,
         inputBrakesSourceInputAxis, inputBrakesGlobalSmoothFilter, 0},
        {inputTrails_internal, inputTrails_output, inputTrailsSource, inputTrailsSourceExpK,
         inputTrailsSourceInputAxis, inputTrailsGlobalSmoothFilter, 0},
    };
    for (Discrete& d : channels) {
        const float e = d.exponent;
        auto axis = [&] { return in.axis(d.axisName); };
        float target = 0;
        switch (d.source) {
        // The resting value is approached through the filter below, so switching a source to none
        // moves the channel gradually.
        case Source::none: target = d.noneValue; break;
        case Source::keys: target = d.internal; break;
        case Source::keys_exp: target = pow(d.internal, e); break;
        case Source::input_axis: target = up(axis()); break;
        case Source::inv_input_axis: target = down(axis()); break;
        case Source::input_axis_exp: target = pow(up(axis()), e); break;
        case Source::inv_input_axis_exp: target = pow(down(axis()), e); break;
        case Source::user: break;
        // The axis counts at half weight: an internal value of 0.5 with an axis of 1 gives 1, and
        // with an axis of -1 gives 0.
        case Source::mix: target = d.internal + axis() * 0.5f; break;
        // The exponent bends each part separately before they are added. With exponent 1, an
        // internal value of 1 and an axis part of 0.5 give 1.
        case Source::mix_exp: target = pow(d.internal, e) + pow(up(axis()), e) - 0.5f; break;
        case Source::inv_mix: target = d.internal - axis() * 0.5f; break;
        case Source::inv_mix_exp: target = pow(d.internal, e) + pow(down(axis()), e) - 0.5f; break;
        }
        if (d.source != Source::user)
            d.output = filter(d.output, target, d.globalFilter);
        // Mixed targets can fall outside the range: with both parts at 0 the sum is -0.5. The
        // clamp also covers outputs written by other code in user mode.
        d.output = clamp01(d.output);
    }
}

} // namespace vyr
