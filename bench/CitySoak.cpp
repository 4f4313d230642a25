// An hour of the city, headless: the game as the program runs it (the Gameplay scene with its
// traffic and population, a fresh profile), played by a looped script in which the player walks
// to a parked car, boards it, drives, brakes, climbs out and walks on, every 30 s. Resident
// memory is read from /proc/self/statm once a game minute; after ten minutes of warm-up it must
// stay flat: less than `growthBudgetMiB` over the remaining fifty. Not part of the test command:
// run `build/release/bin/CitySoak` (about a minute in Release, see bench/README.md).

#include "core/GameProfile.h"
#include "game/GameTypes.h"
#include "platform/app/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double soakSeconds = 3600; // game time
constexpr double sampleSeconds = 60; // game time between two readings
constexpr int warmUpSamples = 10;    // readings (minutes) before memory should be flat
constexpr double growthBudgetMiB = 2;
constexpr double loopSeconds = 30; // one walk, ride and walk of the script

// Resident bytes of this process: the second figure of /proc/self/statm, in pages.
double residentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (read != 2)
        return -1;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Kept across the scene load: writes down resident memory at the start and at every whole game
// minute. Its readings are reserved up front, so sampling adds nothing to what it measures.
class MemorySampler : public vyr::Component {
public:
    std::vector<double> samples; // MiB; [0] at the start, [n] after n game minutes

protected:
    void awake() override {
        samples.reserve(size_t(soakSeconds / sampleSeconds) + 2);
        samples.push_back(residentMiB());
    }
    void update() override {
        if (time().timeAsDouble() >= double(samples.size()) * sampleSeconds &&
            samples.size() < samples.capacity())
            samples.push_back(residentMiB());
    }
};

// The looped script: the tutorial's OK, then the loop until the hour is over.
std::string soakScript() {
    std::string s = R"([{"at": 0.5, "click": "Canvas/Tutorial Panel/OK"})";
    auto step = [&s](double at, const std::string& what) {
        s += ",\n{\"at\": " + std::to_string(at) + ", " + what + "}";
    };
    for (double t = 2; t + loopSeconds <= soakSeconds; t += loopSeconds) {
        step(t, R"("console": "teleport Player \"Parked Car 4/Door Handle\"")");
        step(t + 1.0, R"("keyDown": "F")");
        step(t + 1.2, R"("keyUp": "F")");
        step(t + 6.0, R"("keyDown": "W")");
        step(t + 12.0, R"("keyUp": "W")");
        step(t + 12.0, R"("keyDown": "S")");
        step(t + 14.0, R"("keyUp": "S")");
        step(t + 16.0, R"("keyDown": "F")");
        step(t + 16.2, R"("keyUp": "F")");
        step(t + 21.0, R"("keyDown": "W")");
        step(t + 25.0, R"("keyUp": "W")");
    }
    return s + "]\n";
}

void CitySoak(benchmark::State& state) {
    vyr::registerGameTypes();
    for (auto _ : state) {
        vyr::test::ScratchDir scratch;
        const std::string script = scratch.write("soak.json", soakScript()).string();
        vyr::LaunchOptions options;
        options.headless = true;
        options.seconds = soakSeconds;
        options.scene = "Gameplay";
        options.script = script;
        options.profile = scratch.file("profile.db");
        options.logLevel = "warn";
        vyr::Application app(options);
        vyr::GameProfile::Binding profile(app.world());
        vyr::GameObject& probe = app.world().createObject("Memory Sampler");
        app.world().dontDestroyOnLoad(probe);
        MemorySampler* sampler = probe.addComponent<MemorySampler>();

        const auto wallStart = std::chrono::steady_clock::now();
        const int code = app.run();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

        const std::vector<double>& mib = sampler->samples;
        if (code != 0 || int(mib.size()) <= warmUpSamples + 1) {
            state.SkipWithError("the soak run failed or ended early");
            return;
        }
        for (size_t i = 0; i < mib.size(); ++i)
            std::fprintf(stderr, "minute %3zu  %8.2f MiB\n", i, mib[i]);
        const double warm = mib[warmUpSamples];
        const double growth = mib.back() - warm;
        state.counters["rssStartMiB"] = mib.front();
        state.counters["rssWarmMiB"] = warm;
        state.counters["rssEndMiB"] = mib.back();
        state.counters["growthMiB"] = growth;
        state.counters["gameSeconds"] = app.world().time().timeAsDouble();
        state.counters["wallSeconds"] = wall;
        if (growth >= growthBudgetMiB)
            state.SkipWithError("resident memory grew after the warm-up");
    }
}
BENCHMARK(CitySoak)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
