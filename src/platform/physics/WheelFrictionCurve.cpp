#include "platform/physics/WheelFrictionCurve.h"

#include "platform/physics/WheelFieldCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

// Slips over the extremum's are taken against at least this, so a curve that peaks at no slip
// still has a combined slip.
constexpr float minExtremumSlip = 1e-4f;

// What the curve gives at `share` of the way from no slip to its extremum, and beyond.
float gripAtShare(const WheelFrictionCurve& c, float share, float load) {
    return c.evaluate(share * std::max(c.extremumSlip, minExtremumSlip)) * c.stiffness * load;
}

std::string checkCurve(const WheelFrictionCurve& c) {
    const std::pair<const char*, float> values[] = {{"extremumSlip", c.extremumSlip},
                                                    {"extremumValue", c.extremumValue},
                                                    {"asymptoteSlip", c.asymptoteSlip},
                                                    {"asymptoteValue", c.asymptoteValue},
                                                    {"stiffness", c.stiffness}};
    for (const auto& [name, v] : values)
        if (!std::isfinite(v) || v < 0)
            return std::string("\"") + name + "\" must be a finite number of at least 0";
    if (c.asymptoteSlip < c.extremumSlip)
        return "\"asymptoteSlip\" must be at least \"extremumSlip\"";
    return {};
}

} // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    // Tested first so that the blend below sees only slips short of the asymptote. It needs a real
    // fall-off range; otherwise the peak decides.
    if (s >= asymptoteSlip && asymptoteSlip > extremumSlip)
        return asymptoteValue;
    // With the peak at zero slip there is no rise to divide by, so a still tyre gets the full peak
    // value. With 0.4 and 1, a slip of 0.2 gives 0.5.
    if (s <= extremumSlip)
        return extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    if (asymptoteSlip <= extremumSlip)
        return asymptoteValue; // no fall-off range: past the peak the tyre slides at once
    // The divisor is positive because the cases above have returned. For a peak of 1 at 0.4 and
    // 0.5 at 0.8, slip 0.6 gives t 0.5, smooth 0.5 and grip 0.75.
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    const float smooth = t * t * (3 - 2 * t);
    return extremumValue + (asymptoteValue - extremumValue) * smooth;
}

float WheelFrictionCurve::peak() const {
    return std::max(extremumValue, asymptoteValue);
}

TyreForce combineTyreForces(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways,
                            float forwardSlip, float slipAngle, float load, TyreForce wanted) {
    const float alongShare = forwardSlip / std::max(forward.extremumSlip, minExtremumSlip);
    const float acrossShare = slipAngle / std::max(sideways.extremumSlip, minExtremumSlip);
    const float combined = std::hypot(alongShare, acrossShare);
    const float along = gripAtShare(forward, combined, load);
    const float across = gripAtShare(sideways, combined, load);
    const float x = along > 0 ? wanted.forward / along : (wanted.forward != 0 ? INFINITY : 0);
    const float y = across > 0 ? wanted.sideways / across : (wanted.sideways != 0 ? INFINITY : 0);
    if (!(std::hypot(x, y) > 1))
        return wanted;
    if (!(combined > 0))
        return {}; // asked for force with no slip at all: a curve without grip
    // A sliding tyre pushes against the way it slips: the ellipse's point along the slip,
    // and never more in either direction than what would stop that direction's slip.
    const float forwardShare = along * std::fabs(alongShare) / combined;
    const float sidewaysShare = across * std::fabs(acrossShare) / combined;
    return {std::copysign(std::min(forwardShare, std::fabs(wanted.forward)), wanted.forward),
            std::copysign(std::min(sidewaysShare, std::fabs(wanted.sideways)), wanted.sideways)};
}

const FieldCodec* CodecOf<WheelFrictionCurve>::get() {
    static const FieldCodec codec{
        "{\"extremumSlip\", \"extremumValue\", \"asymptoteSlip\", \"asymptoteValue\", "
        "\"stiffness\"}",
        [](const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
            auto& target = *static_cast<WheelFrictionCurve*>(field);
            WheelFrictionCurve c = target;
            if (!wheel_codec::readObject(in,
                                         {{"extremumSlip", &c.extremumSlip},
                                          {"extremumValue", &c.extremumValue},
                                          {"asymptoteSlip", &c.asymptoteSlip},
                                          {"asymptoteValue", &c.asymptoteValue},
                                          {"stiffness", &c.stiffness}},
                                         error))
                return false;
            error = checkCurve(c);
            if (!error.empty())
                return false;
            target = c;
            return true;
        },
        [](const void* field, nlohmann::json& out) {
            const auto& c = *static_cast<const WheelFrictionCurve*>(field);
            wheel_codec::writeObject({{"extremumSlip", c.extremumSlip},
                                      {"extremumValue", c.extremumValue},
                                      {"asymptoteSlip", c.asymptoteSlip},
                                      {"asymptoteValue", c.asymptoteValue},
                                      {"stiffness", c.stiffness}},
                                     out);
        }};
    return &codec;
}

} // namespace vyr
