/*
 * Turns slip into grip through a piecewise curve, and carries the curve's five numbers to and from
 * JSON through the shared wheel codec helpers.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include "platform/physics/WheelFieldCodec.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vyr {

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

const FieldCodec* CodecOf<WheelFrictionCurve>::get() {
    static const FieldCodec codec{
        "{\"extremumSlip\", \"extremumValue\", \"asymptoteSlip\", \"asymptoteValue\", "
        "\"stiffness\"}",
        [](const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
            auto& c = *static_cast<WheelFrictionCurve*>(field);
            return wheel_codec::readObject(in,
                                           {{"extremumSlip", &c.extremumSlip},
                                            {"extremumValue", &c.extremumValue},
                                            {"asymptoteSlip", &c.asymptoteSlip},
                                            {"asymptoteValue", &c.asymptoteValue},
                                            {"stiffness", &c.stiffness}},
                                           error);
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
