#pragma once
// What the aircraft's input step reads from the engine's input: held keys and named axes, and
// the factor a source kind makes of them. Without an input service every key is up and every
// axis at rest.

#include "flight/AircraftInputState.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vyr::input_sources {

// An axis (-1..1) read as a unit value rising with the axis, or falling with it.
inline float up(float axis) {
    return axis * 0.5f + 0.5f;
}
inline float down(float axis) {
    return 0.5f - axis * 0.5f;
}

// The exponent curve about the neutral 0.5 (the aircraft's ProcessInputAxisPow).
inline float pow(float input, float exponent) {
    const float x = (input - 0.5f) * 2;
    if (x < 0)
        return 0.5f - std::pow(-x, exponent) * 0.5f;
    return std::pow(x, exponent) * 0.5f + 0.5f;
}

using Source = AircraftInputState::TAxisSource;

// Whether the source reads the channel's keys (or buttons).
inline bool isKeySource(Source s) {
    return s == Source::keys || s == Source::keys_exp || s == Source::mix || s == Source::mix_exp ||
           s == Source::inv_mix || s == Source::inv_mix_exp;
}

class Reader {
public:
    explicit Reader(const Input* input)
        : input_(input) {}

    bool held(Key key) const { return input_ && key != Key::None && input_->getKey(key); }
    float axis(const std::string& name) const { return input_ ? input_->getAxis(name) : 0.0f; }

    // A throttle factor (afterburner, nitro, reverse) from its source, axis and key, 0..1.
    float factor(Source source, const std::string& axisName, Key key, float current,
                 float exponent) const {
        const float k = held(key) ? 1.0f : 0.0f;
        float v = 0;
        switch (source) {
        case Source::none: break;
        case Source::keys:
        case Source::keys_exp: v = k; break;
        case Source::input_axis: v = up(axis(axisName)); break;
        case Source::inv_input_axis: v = down(axis(axisName)); break;
        case Source::input_axis_exp: v = pow(up(axis(axisName)), exponent); break;
        case Source::inv_input_axis_exp: v = pow(down(axis(axisName)), exponent); break;
        case Source::user: v = current; break;
        case Source::mix: v = k + axis(axisName) * 0.5f; break;
        case Source::inv_mix: v = k - axis(axisName) * 0.5f; break;
        case Source::mix_exp: v = k + pow(up(axis(axisName)), exponent) - 0.5f; break;
        case Source::inv_mix_exp: v = k + pow(down(axis(axisName)), exponent) - 0.5f; break;
        }
        return std::clamp(v, 0.0f, 1.0f);
    }

private:
    const Input* input_;
};

} // namespace vyr::input_sources
