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
    std::string screenshot; // PNG of the window, written at screenshotFrame or the last frame
    std::optional<uint64_t> screenshotFrame; // 1-based frame to capture; unset: the last one
    int maxFps = 60;                         // window frame-rate cap; 0: unlimited
    bool vsync = true;                       // window: wait for the display's refresh
    float renderScale = 1.0f; // window: fraction of the pixels the 3D scene is drawn at
    std::string record;       // window mode: write the run's inputs as a script
    std::string logLevel = "info";
    std::string assets;            // data folder; empty: $VYR_ASSETS, else beside the program
    double frameTime = 1.0 / 60.0; // the virtual clock's frame, headless and recording
    float population = 1;          // factor on the city's population limits
    // The local ads service; unset values come from assets/ads.json.
    std::optional<bool> ads;         // --ads on|off: whether there is an ads service at all
    std::optional<bool> adsVideo;    // --ads-video available|unavailable
    std::string adsOutcome;          // --ads-outcome completed|skipped|failed
    std::optional<bool> adsOverlays; // --ads-overlays on|off; unset: overlays in a window only
};

// Parses argv. Returns -1 to go on, or the exit code to end with at once (0 after --help,
// 2 for a bad value, with the message already printed).
int parseCommandLine(int argc, char** argv, LaunchOptions& out);

// Whether the whole text is one finite number (a command-line value), and which.
bool readFiniteNumber(const std::string& text, double& out);

} // namespace vyr
