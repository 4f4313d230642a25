// The flight lab's command line; the only file of the flight model that includes CLI11 (it is
// heavy to compile).
#include "platform/app/LaunchOptions.h"
#include "platform/engine/math/Mathf.h"
#include "tools/common/LabCommandLine.h"
#include "tools/flightlab/FlightLabOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vyr {

namespace {

constexpr std::array<std::string_view, 8> channels = {"throttle", "elevator", "ailerons", "rudder",
                                                      "gears",    "flaps",    "brakes",   "trails"};

} // namespace

bool isLabChannel(std::string_view channel) {
    for (std::string_view c : channels)
        if (c == channel)
            return true;
    return false;
}

int parseFlightLabCommandLine(int argc, char** argv, FlightLabOptions& out) {
    CLI::App app{"vyrcity flight: flies one aircraft headless over a runway and writes a trace",
                 "vyrcity flight"};
    std::vector<std::string> sets;
    std::string law;
    std::string seconds;
    app.add_option("--aircraft", out.aircraft, "Template under assets/aircraft/ (trainer, ...)")
        ->required();
    app.add_option("--seconds", seconds, "Run time in seconds (default 20)");
    app.add_option("--set", sets, "CHANNEL=VALUE held through the user source (repeatable)");
    app.add_option("--script", out.script, "JSON script of timed keys and console lines")
        ->check(CLI::ExistingFile);
    app.add_option("--law", law, "Control law of a GAircraftController on the aircraft");
    app.add_option("--seed", out.seed, "Seed of the random generator")->capture_default_str();
    app.add_option("--csv", out.csv, "Trace file, one row per physics step")->required();
    app.add_option("--assets", out.assets, "Asset folder")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    auto bad = [](const std::string& message) {
        std::fprintf(stderr, "vyrcity flight: %s\n", message.c_str());
        return 2;
    };
    // Aircraft names are file names inside assets/aircraft/.
    if (std::string e = checkLabName("--aircraft", out.aircraft, "an aircraft"); !e.empty())
        return bad(e);
    if (!seconds.empty())
        if (std::string e = checkLabSeconds(seconds, 86400, out.seconds); !e.empty())
            return bad(e);
    for (const std::string& s : sets) {
        const size_t eq = s.find('=');
        const std::string channel = s.substr(0, eq);
        double value = 0;
        if (eq == std::string::npos || !isLabChannel(channel))
            return bad("--set: expected CHANNEL=VALUE with CHANNEL one of throttle, elevator, "
                       "ailerons, rudder, gears, flaps, brakes, trails, got \"" +
                       s + "\"");
        const std::string text = s.substr(eq + 1);
        if (!readFiniteNumber(text, value) || !mathf::fitsFloat(value))
            return bad("--set: \"" + text + "\" is not a finite number (in \"" + s + "\")");
        // Every channel the lab holds runs from 0 to 1 (sticks with 0.5 neutral).
        const double held = std::clamp(value, 0.0, 1.0);
        if (held != value)
            std::fprintf(stderr, "vyrcity flight: --set: %s=%s is outside 0..1; holding %g\n",
                         channel.c_str(), text.c_str(), held);
        out.held.push_back({channel, float(held)});
    }
    if (!law.empty()) {
        TAircraftControllerType type{};
        if (!controllerTypeFromName(law, type))
            return bad("--law: \"" + law +
                       "\" is no control law (bypass, helicopter_autolevel, airplane_autolevel, "
                       "airplane_goto, airplaned_goto, airplane2_goto, airplaned, "
                       "airplane_fast_autolevel, basic_touch_control, airplanep_goto)");
        out.law = type;
    }
    if (std::string e = checkTraceFolder(out.csv); !e.empty())
        return bad(e);
    return -1;
}

} // namespace vyr
