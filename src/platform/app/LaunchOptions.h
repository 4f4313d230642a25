#pragma once
// What the command line asked for: the window or a headless run, how long, which scene, script,
// profile and outputs.

#include <cstdint>
#include <optional>
#include <string>

namespace vyr {

struct LaunchOptions {
    bool headless = false;
    uint64_t seed = 1;
    std::optional<double> seconds;  // stop after this much run time (real time in a window)
    std::optional<uint64_t> frames; // stop after this many frames
    std::string scene;              // start scene; empty: build index 0
    std::string script;             // timed inputs and console lines
    std::string dump;               // state dump written when the run ends
    std::optional<std::string> profile;
    std::string screenshot; // PNG written when the run ends (needs rendering)
    std::string record;     // window mode: write the run's inputs as a script
    std::string logLevel = "info";
    std::string assets;            // asset folder; empty: the one the build knows
    double frameTime = 1.0 / 60.0; // the virtual clock's frame, headless and recording
};

// Parses argv. Returns -1 to go on, or the exit code to end with at once (0 after --help,
// 2 for a bad value, with the message already printed).
int parseCommandLine(int argc, char** argv, LaunchOptions& out);

} // namespace vyr
