// The only file that includes CLI11: it is heavy to compile.
#include "platform/app/LaunchOptions.h"

#include "platform/engine/Log.h"
#include "platform/kits/traffic/PopulationCounter.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace vyr {

// Accepts text only if all of it is one finite number. stod throws on text without a number or out
// of range, which becomes false; it stops early on "3x", where used is 1 of 2 characters; and it
// reads "inf" and "nan", which isfinite turns down. out may have been changed even when the result
// is false.
bool readFiniteNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

namespace {

const CLI::Validator populationRange(
    [](std::string& text) -> std::string {
        double v = 0;
        if (readFiniteNumber(text, v) && PopulationCounter::validFactor(float(v)))
            return {};
        return fmt::format("must be a number from 0 to {}, got \"{}\"",
                           PopulationCounter::maxFactor, text);
    },
    "0 to 10");

// CLI11's own range messages print the whole double range; say it plainly.
const CLI::Validator positive(
    [](std::string& text) -> std::string {
        double v = 0;
        // An empty result tells CLI11 that the text is accepted; any other string is the error
        // shown.
        if (readFiniteNumber(text, v) && v > 0)
            return {};
        return "must be a number above 0, got \"" + text + "\"";
    },
    "> 0");

// Counts and seeds are plain decimal: CLI11 would read "010" as octal and "-1" as the largest
// unsigned number.
const CLI::Validator decimal(
    [](std::string& text) -> std::string {
        // Empty text needs its own test, since the search finds no wrong character in it.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return "must be a whole number, got \"" + text + "\"";
        // "010" loses one character and becomes "10". For "000" the search finds nothing, and the
        // limit of size - 1 keeps the last zero. The edit reaches the option only through
        // transform, because check throws changes to the text away.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return {};
    },
    "whole number");

// CLI11's range message prints six decimals of each limit.
const CLI::Validator frameTimeRange(
    [](std::string& text) -> std::string {
        double v = 0;
        if (readFiniteNumber(text, v) && v >= 0.001 && v <= 1.0)
            return {};
        return "must be a number from 0.001 to 1, got \"" + text + "\"";
    },
    "0.001 to 1");

// Output files are written when the run ends: a folder that is not there would throw the whole
// run away, so it is refused before the run starts.
const CLI::Validator inExistingFolder(
    [](std::string& text) -> std::string {
        const std::filesystem::path folder = std::filesystem::path(text).parent_path();
        // The overloads that take an error code return false instead of throwing, for instance on
        // a folder that may not be read.
        std::error_code ignored;
        if (text.empty() || std::filesystem::is_directory(text, ignored))
            return "expected a file name, got \"" + text + "\"";
        // A bare file name such as "out.json" has an empty parent, meaning the working directory,
        // and needs no folder test.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored))
            return "no folder \"" + folder.string() + "\" to write \"" + text + "\" in";
        return {};
    },
    "file in an existing folder");

// A cap in whole frames per second, or no cap at all.
const CLI::Validator maxFpsValue(
    [](std::string& text) -> std::string {
        double v = 0;
        // The floor comparison is the whole-number test: "1e2" passes as 100 and "59.5" does not.
        if (text == "unlimited" ||
            (readFiniteNumber(text, v) && v >= 1 && v <= 1000 && v == std::floor(v)))
            return {};
        return "must be a whole number from 1 to 1000 or \"unlimited\", got \"" + text + "\"";
    },
    "1 to 1000 or unlimited");

const CLI::Validator renderScaleRange(
    [](std::string& text) -> std::string {
        double v = 0;
        if (readFiniteNumber(text, v) && v >= 0.25 && v <= 2.0)
            return {};
        return "must be a number from 0.25 to 2, got \"" + text + "\"";
    },
    "0.25 to 2");

} // namespace

int parseCommandLine(int argc, char** argv, LaunchOptions& out) {
    CLI::App app{"Vyr City: an open-world action game"};
    app.set_version_flag("--version", "Vyr City 0.1");
    app.add_flag("--headless", out.headless, "Run without a window on the virtual clock");
    app.add_option("--seed", out.seed, "Seed of the random generator")
        ->capture_default_str()
        ->transform(decimal);
    app.add_option("--seconds", out.seconds, "Stop after this many seconds")->check(positive);
    app.add_option("--frames", out.frames, "Stop after this many frames")
        ->transform(decimal)
        ->check(positive);
    app.add_option("--scene", out.scene, "Start in this scene (name or alias)");
    app.add_option("--script", out.script, "JSON script of timed inputs and console lines")
        ->check(CLI::ExistingFile);
    app.add_option("--dump", out.dump, "Write the final state as JSON to this file")
        ->check(inExistingFolder);
    app.add_option("--profile", out.profile, "Player profile file (or :memory:)");
    app.add_option("--screenshot", out.screenshot, "Save a PNG of the last frame")
        ->check(inExistingFolder);
    app.add_option("--screenshot-frame", out.screenshotFrame,
                   "Frame (from 1) that --screenshot captures instead of the last")
        ->transform(decimal)
        ->check(positive);
    std::string maxFps;
    app.add_option("--max-fps", maxFps, "Window frame-rate cap (default 60), or \"unlimited\"")
        ->check(maxFpsValue);
    bool noVsync = false;
    app.add_flag("--no-vsync", noVsync, "Window: do not wait for the display's refresh");
    app.add_option("--render-scale", out.renderScale,
                   "Window: draw the 3D scene at this fraction of the pixels (0.25 to 2)")
        ->check(renderScaleRange);
    app.add_option("--record", out.record, "Window mode: write the run's inputs as a script")
        ->check(inExistingFolder);
    app.add_option("--log-level", out.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    app.add_option("--assets", out.assets,
                   "Game data folder (default: $VYR_ASSETS, else the one installed with the game)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--frame-time", out.frameTime, "Seconds per frame of the virtual clock")
        ->check(frameTimeRange);
    app.add_option("--population", out.population,
                   "Multiply the city's population limits by this factor (0 to 10)")
        ->check(populationRange);
    std::string ads, adsVideo, adsOverlays;
    app.add_option("--ads", ads, "Whether the game has an ads service: on or off")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--ads-video", adsVideo, "Rewarded videos: available or unavailable")
        ->check(CLI::IsMember({"available", "unavailable"}));
    app.add_option("--ads-outcome", out.adsOutcome,
                   "How a watched video ends: completed, skipped or failed")
        ->check(CLI::IsMember({"completed", "skipped", "failed"}));
    app.add_option("--ads-overlays", adsOverlays,
                   "Full-screen ad overlays: on or off (off: ads pass at once)")
        ->check(CLI::IsMember({"on", "off"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    out.vsync = !noVsync;
    if (!ads.empty())
        out.ads = ads == "on";
    if (!adsVideo.empty())
        out.adsVideo = adsVideo == "available";
    if (!adsOverlays.empty())
        out.adsOverlays = adsOverlays == "on";
    // Read as the check read it, so "1e2" is 100 and not the 1 that an integer parse stops at.
    double fps = 0;
    if (!maxFps.empty())
        out.maxFps = maxFps == "unlimited" || !readFiniteNumber(maxFps, fps) ? 0 : int(fps);
    // An empty name (an unset shell variable) must not fall back to the player's own profile.
    if (out.profile && out.profile->empty()) {
        std::fprintf(stderr, "--profile: the file name is empty; give a file or :memory:\n");
        return 2;
    }
    if (out.seconds && out.frames) {
        std::fprintf(stderr, "--seconds and --frames cannot be used together\n");
        return 2;
    }
    if (!out.record.empty() && out.headless) {
        std::fprintf(stderr, "--record records a window run; use --script to replay it headless\n");
        return 2;
    }
    return -1;
}

} // namespace vyr
