#pragma once
// What `vyrcity flight` was asked for: which aircraft, how long, which channels are held, the
// script, the control law, the seed and where the trace goes.

#include "flight/accessories/GAircraftController.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vyr {

struct FlightLabOptions {
    // A channel held at a value through the `user` source for the whole run.
    struct HeldChannel {
        std::string channel; // throttle, elevator, ailerons, rudder, gears, flaps, brakes, trails
        float value = 0;
    };

    std::string aircraft; // template name under assets/aircraft/
    double seconds = 20;  // run time on the virtual clock
    std::vector<HeldChannel> held;
    std::string script;                         // timed keys and console lines
    std::optional<TAircraftControllerType> law; // a GAircraftController with this law
    uint64_t seed = 1;
    std::string csv;               // the trace, one row per physics step
    std::string assets;            // asset folder; empty: ./assets
    double frameTime = 1.0 / 60.0; // the virtual clock's frame
};

// The channel names --set accepts.
bool isLabChannel(std::string_view channel);

// Parses the arguments after "flight". Returns -1 to go on, or the exit code to end with at
// once (0 after --help, 2 for a bad option, with the message already printed).
int parseFlightLabCommandLine(int argc, char** argv, FlightLabOptions& out);

} // namespace vyr
