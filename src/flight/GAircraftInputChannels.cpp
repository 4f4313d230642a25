// The stick channels (elevator, ailerons, rudder) and the discrete channels (gears, flaps,
// brakes, trails) of one input step.
#include "flight/GAircraft.h"

#include "flight/GAircraftInputSources.h"

#include <algorithm>
#include <initializer_list>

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

} // namespace

void GAircraft::ProcessInputSticks(const input_sources::Reader& in) {
    using Channel = TSensivityChannel;
    // The elevator and ailerons take their keys from the on-screen buttons.
    struct Stick {
        InputChannelId id;
        Channel channel;
        bool increment; // the increment input is on
        bool decrement; // the decrement input is on
    };
    const Stick sticks[] = {
        {elevatorChannel, Channel::elevator, sPressed, wPressed},
        {aileronsChannel, Channel::ailerons, dPressed, aPressed},
        {rudderChannel, Channel::rudder, in.held(inputRudder().keyForIncrement),
         in.held(inputRudder().keyForDecrement)},
    };
    for (const Stick& stick : sticks) {
        InputChannel& s = inputChannels[stick.id];
        if (isKeySource(s.source)) {
            float target = 0.5f;
            if (stick.increment && !stick.decrement)
                target = 1;
            else if (stick.decrement && !stick.increment)
                target = 0;
            s.internal = filter(s.internal, target, s.keySmoothFilter);
        } else if (s.source == Source::user) {
            s.internal = clamp01(s.internal);
        }

        // The trimmed, attenuated stick: ProcessInputSensivity with the trim added.
        auto shaped = [&](float v) { return ProcessInputSensivity(s.trim + v, stick.channel); };
        const float e = s.sourceExpK;
        auto axis = [&] { return in.axis(s.sourceInputAxis); };
        float target = 0.5f;
        switch (s.source) {
        case Source::none: target = shaped(0.5f); break;
        case Source::keys: target = shaped(s.internal); break;
        case Source::keys_exp: target = shaped(pow(s.internal, e)); break;
        case Source::input_axis: target = shaped(up(axis())); break;
        case Source::inv_input_axis: target = shaped(down(axis())); break;
        case Source::input_axis_exp: target = shaped(pow(up(axis()), e)); break;
        case Source::inv_input_axis_exp: target = shaped(pow(down(axis()), e)); break;
        case Source::user: break;
        case Source::mix: target = shaped(s.internal) + shaped(up(axis())) - 0.5f; break;
        case Source::mix_exp:
            target = shaped(s.internal) + shaped(pow(up(axis()), e)) - 0.5f;
            break;
        case Source::inv_mix: target = shaped(s.internal) + shaped(down(axis())) - 0.5f; break;
        case Source::inv_mix_exp:
            target = shaped(s.internal) + shaped(pow(down(axis()), e)) - 0.5f;
            break;
        }
        if (s.source != Source::user)
            s.output = filter(s.output, target, s.globalSmoothFilter);
        s.output = clamp01(s.output);
    }
}

void GAircraft::ProcessInputDiscrete(const input_sources::Reader& in) {
    // Toggled channels: while the toggle key is held the state flips at either end of travel.
    for (InputChannelId id : {gearsChannel, flapsChannel, trailsChannel}) {
        InputChannel& t = inputChannels[id];
        if (isKeySource(t.source)) {
            if (in.held(t.keyForIncrement)) {
                if (t.internal > 0.9f)
                    t.internal_enabled = false;
                else if (t.internal < 0.1f)
                    t.internal_enabled = true;
            }
            t.internal = filter(t.internal, t.internal_enabled ? 1.0f : 0.0f, t.keySmoothFilter);
        } else if (t.source == Source::user) {
            t.internal = clamp01(t.internal);
        }
    }
    InputChannel& brakes = inputBrakes();
    if (isKeySource(brakes.source))
        brakes.internal = filter(brakes.internal, in.held(brakes.keyForIncrement) ? 1.0f : 0.0f,
                                 brakes.keySmoothFilter);
    else if (brakes.source == Source::user)
        brakes.internal = clamp01(brakes.internal);

    for (InputChannelId id : {gearsChannel, flapsChannel, brakesChannel, trailsChannel}) {
        InputChannel& d = inputChannels[id];
        const float e = d.sourceExpK;
        auto axis = [&] { return in.axis(d.sourceInputAxis); };
        // With no source the gears stay down, the others off.
        const float noneValue = id == gearsChannel ? 1.0f : 0.0f;
        float target = 0;
        switch (d.source) {
        case Source::none: target = noneValue; break;
        case Source::keys: target = d.internal; break;
        case Source::keys_exp: target = pow(d.internal, e); break;
        case Source::input_axis: target = up(axis()); break;
        case Source::inv_input_axis: target = down(axis()); break;
        case Source::input_axis_exp: target = pow(up(axis()), e); break;
        case Source::inv_input_axis_exp: target = pow(down(axis()), e); break;
        case Source::user: break;
        case Source::mix: target = d.internal + axis() * 0.5f; break;
        case Source::mix_exp: target = pow(d.internal, e) + pow(up(axis()), e) - 0.5f; break;
        case Source::inv_mix: target = d.internal - axis() * 0.5f; break;
        case Source::inv_mix_exp: target = pow(d.internal, e) + pow(down(axis()), e) - 0.5f; break;
        }
        if (d.source != Source::user)
            d.output = filter(d.output, target, d.globalSmoothFilter);
        d.output = clamp01(d.output);
    }
}

} // namespace vyr
