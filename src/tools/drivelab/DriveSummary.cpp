#include "tools/drivelab/DriveSummary.h"

#include <fmt/format.h>

#include <iterator>

namespace vyr {

std::string DriveSummary::line(const std::string& vehicle, const char* test) const {
    std::string out = fmt::format("vyrcity drive: {} {}:", vehicle, test);
    auto add = [&](const char* format, float value) {
        if (std::isfinite(value))
            fmt::format_to(std::back_inserter(out), fmt::runtime(format), value);
    };
    add(" 0-100 km/h {:.2f} s;", zeroTo100);
    add(" top speed {:.1f} km/h;", topSpeed);
    add(" peak launch slip {:.3f};", launchSlip);
    add(" wheels/road at 1 s {:.2f};", spinAtOneSecond);
    add(" 100-0 km/h {:.1f} m;", brakeDistance);
    add(" hand brake 40-0 km/h {:.1f} m", handBrakeDistance);
    add(" in {:.2f} s;", handBrakeTime);
    add(" coast-down 40-0 km/h {:.1f} m", coastDistance);
    add(" in {:.2f} s;", coastTime);
    add(" turn on the spot {:.1f} deg/s", spotTurnRate);
    add(" drifting {:.2f} m;", spotTurnDrift);
    add(" skidpad {:.3f} g;", lateralG);
    if (gates >= 0)
        fmt::format_to(std::back_inserter(out), " slalom {} of {} gates, {};", gates, gatesTotal,
                       upright ? "upright" : "fell");
    add(" max lean {:.1f} deg", maxLean);
    add(" leaning into the turn {:.0f} % of it;", leanIn * 100);
    add(" climbed {:.0f} %;", slope);
    if (out.back() == ';')
        out.pop_back();
    return out;
}

} // namespace vyr
